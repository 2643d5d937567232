/*
 * Runs the connect commands of the skin engine against a real CSkinModel holding four objects, and
 * checks the lookup, the message and the call that follow. A command is built from the model's
 * object table, a receiver, a member function and an id; Execute looks the id up with the wanted
 * type, then either calls the member and returns true, or logs one message and returns false.
 * CReceiver keeps what it was given, so the tests compare addresses. The collection count command
 * is tested last with a small ICount of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/TConnectCommand.h"
#include "skin/Support/ModelHarness.h"

namespace {

using namespace Vexa::DataModel::Objects;
using Vexa::SkinEngine::TConnectByRefCommand;
using Vexa::SkinEngine::TConnectByRefWithIdCommand;
using Vexa::SkinEngine::TConnectCommand;

// A target whose operations live in a virtual base, as the link and wrapper
// classes of the model have them.
class CReceiverBase {
 public:
  virtual ~CReceiverBase() = default;
  void SetParam(IConstCaptureParam* param) {
    ++calls;
    param_ = param;
  }
  void SetWritable(ICaptureParam* param) {
    ++calls;
    writable_ = param;
  }
  void SetCurve(IConstCaptureCurve* curve) {
    ++calls;
    curve_ = curve;
  }
  void SetString(ICaptureString* text) {
    ++calls;
    string_ = text;
  }
  void Connect(const IConstCaptureParam& param) {
    ++calls;
    byRef_ = &param;
  }
  // Copies the name into a std::string, so the check does not depend on how long the caller's text
  // lives. The const_cast only lets the pointer share param_ with SetParam; nothing is written
  // through it.
  void SetNamed(const char* name, const IConstCaptureParam* param) {
    ++calls;
    name_ = name;
    param_ = const_cast<IConstCaptureParam*>(param);
  }
  // Shared by all the setters, so a test that runs several commands on one receiver sees the sum
  // of the successful calls.
  int calls = 0;
  IConstCaptureParam* param_ = nullptr;
  ICaptureParam* writable_ = nullptr;
  IConstCaptureCurve* curve_ = nullptr;
  ICaptureString* string_ = nullptr;
  const IConstCaptureParam* byRef_ = nullptr;
  std::string name_;
};

// A first base with data of its own, so that the CReceiverBase part of a CReceiver lies at another
// address than the receiver. A setter called with an unadjusted pointer could then write over this
// padding.
class CPadding {
 public:
  virtual ~CPadding() = default;
  int padding = 7;
};

class CReceiver : public CPadding, public virtual CReceiverBase {};

class TConnectCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture keeps the raw pointers for comparing addresses and never deletes the objects
    // itself.
    m_param = new CCaptureParam;
    ASSERT_TRUE(m_model.AddParam("p", m_param, 1, 1));
    m_constParam = new CCaptureParam;
    ASSERT_TRUE(m_model.AddConstParam("cp", m_constParam, 1, 1));
    m_curve = new CCaptureCurve;
    ASSERT_TRUE(m_model.AddCurve("c", m_curve, 1, 1));
    m_string = new CCaptureString;
    ASSERT_TRUE(m_model.AddString("s", m_string, 1, 1));
  }

  // Declared before the model that is given its address, so it is destroyed after the model.
  SkinTest::CRecordingLog m_log;
  Vexa::SkinEngine::CSkinModel m_model{nullptr, nullptr, &m_log};
  CCaptureParam* m_param = nullptr;
  CCaptureParam* m_constParam = nullptr;
  CCaptureCurve* m_curve = nullptr;
  CCaptureString* m_string = nullptr;
  CReceiver m_receiver;
};

TEST_F(TConnectCommandTest, LookupKindDecidesWhatIsFoundAndWhatIsReported) {
  using ReadOnlyParam = TConnectCommand<CReceiver, IConstCaptureParam, IConstCaptureParam*, CReceiverBase>;
  using WritableParam = TConnectCommand<CReceiver, ICaptureParam, ICaptureParam*, CReceiverBase>;
  // One lookup per row. "p" is found both ways, since a writable parameter also serves as a read
  // only one; "cp" asked for as writable exists but has the wrong type, which gives another
  // message than "nope", which does not exist at all. The empty id is looked up like any other and
  // leaves nothing before the colon.
  struct Case {
    const char* id;
    bool writable;
    bool found;
    const char* message;  // "" when none
  } const cases[] = {
      {"p", false, true, ""},
      {"p", true, true, ""},
      {"cp", false, true, ""},
      {"cp", true, false, "cp: Unknown parameter identifier (wrong object type)."},
      {"c", false, false, "c: Unknown read only parameter identifier (wrong object type)."},
      {"nope", true, false, "nope: Unknown identifier (object does not exist)."},
      {"", false, false, ": Unknown identifier (object does not exist)."},
  };
  for (const Case& c : cases) {
    // The log belongs to the fixture and is shared by the rows, so messages of the row before must
    // go first.
    m_log.entries.clear();
    CReceiver receiver;
    std::unique_ptr<Vexa::Core::TIReturnCommand<bool>> command;
    // Both command types fit the same base pointer, which lets one set of checks serve the two
    // lookup kinds.
    if (c.writable)
      command.reset(new WritableParam(m_model.GetObjects(), &receiver, &CReceiverBase::SetWritable, c.id));
    else
      command.reset(new ReadOnlyParam(m_model.GetObjects(), &receiver, &CReceiverBase::SetParam, c.id));
    EXPECT_EQ(c.found, command->Execute()) << c.id;
    EXPECT_EQ(c.found ? 1 : 0, receiver.calls) << c.id;
    if (*c.message) {
      // Compares the whole list, so a second message for the same failure would fail the row too.
      EXPECT_EQ(std::vector<std::string>{c.message}, m_log.Texts()) << c.id;
      EXPECT_EQ(0, m_log.entries[0].first);
    } else {
      EXPECT_TRUE(m_log.entries.empty()) << c.id;
    }
  }
}

TEST_F(TConnectCommandTest, FoundObjectReachesTheOperationOfAVirtualBase) {
  TConnectCommand<CReceiver, ICaptureString, ICaptureString*, CReceiverBase> text(
      m_model.GetObjects(), &m_receiver, &CReceiverBase::SetString, "s");
  TConnectCommand<CReceiver, IConstCaptureCurve, IConstCaptureCurve*, CReceiverBase> curve(
      m_model.GetObjects(), &m_receiver, &CReceiverBase::SetCurve, "c");
  EXPECT_TRUE(text.Execute());
  EXPECT_TRUE(curve.Execute());
  // The cast yields the interface pointer the setter received, whose address may differ from that
  // of the concrete object.
  EXPECT_EQ(static_cast<ICaptureString*>(m_string), m_receiver.string_);
  EXPECT_EQ(static_cast<IConstCaptureCurve*>(m_curve), m_receiver.curve_);
  // Still the initial 7: the setters wrote into the virtual base and not over the first one.
  EXPECT_EQ(7, m_receiver.padding);
}

TEST_F(TConnectCommandTest, IdIsCopiedWhenTheCommandIsMade) {
  char id[] = "p";
  TConnectCommand<CReceiver, IConstCaptureParam, IConstCaptureParam*, CReceiverBase> command(
      m_model.GetObjects(), &m_receiver, &CReceiverBase::SetParam, id);
  // Overwrites the caller's buffer between construction and Execute. "x" with its terminator fits
  // the two bytes of the array. A command that kept the pointer would now look for "x" and fail.
  std::strcpy(id, "x");
  EXPECT_TRUE(command.Execute());
  EXPECT_STREQ("p", command.GetId());
  EXPECT_EQ(static_cast<IConstCaptureParam*>(m_param), m_receiver.param_);
}

TEST_F(TConnectCommandTest, ByRefFormPassesTheObjectAndWithIdFormPassesTheIdFirst) {
  TConnectByRefCommand<CReceiver, IConstCaptureParam, const IConstCaptureParam&, CReceiverBase> byRef(
      m_model.GetObjects(), &m_receiver, &CReceiverBase::Connect, "cp");
  EXPECT_TRUE(byRef.Execute());
  EXPECT_EQ(static_cast<const IConstCaptureParam*>(m_constParam), m_receiver.byRef_);

  TConnectByRefWithIdCommand<CReceiver, IConstCaptureParam, const IConstCaptureParam*, CReceiverBase> named(
      m_model.GetObjects(), &m_receiver, &CReceiverBase::SetNamed, "p");
  EXPECT_TRUE(named.Execute());
  EXPECT_EQ("p", m_receiver.name_);
  EXPECT_EQ(static_cast<IConstCaptureParam*>(m_param), m_receiver.param_);

  TConnectByRefWithIdCommand<CReceiver, IConstCaptureParam, const IConstCaptureParam*, CReceiverBase> missing(
      m_model.GetObjects(), &m_receiver, &CReceiverBase::SetNamed, "q");
  EXPECT_FALSE(missing.Execute());
  // Connect and the first SetNamed make two calls; the lookup of "q" failed and must not have
  // reached the receiver.
  EXPECT_EQ(2, m_receiver.calls);
}

class CCounted : public Vexa::Containers::ICount {
 public:
  int GetCount() const override { return count; }
  void SetCount(int value) override {
    count = value;
    ++calls;
  }
  int count = 0;
  int calls = 0;
};

TEST(CollectionCountCommandTest, SetsTheStoredCountEachTimeItRuns) {
  CCounted collection;
  std::unique_ptr<Vexa::Core::ICommand> command(
      Vexa::SkinEngine::CreateCollectionCountCommand(&collection, 3));
  // Making the command must not touch the collection yet.
  EXPECT_EQ(0, collection.calls);
  command->Execute();
  EXPECT_EQ(3, collection.count);
  // Moves the count away from 3, so that the second run has something to correct and cannot pass
  // by doing nothing.
  collection.count = 9;
  command->Execute();
  EXPECT_EQ(3, collection.count);
  EXPECT_EQ(2, collection.calls);
}

}  // namespace
