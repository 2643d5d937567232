/*
 * Records elements as trees of nodes and later replays a tree into an element handler with
 * parameters put into its attributes. BeginDefinition opens a root on the stack m_openNodes,
 * RecordOpen hangs each new node under the top of that stack, and RecordClose and EndDefinition
 * pop it. The map owns the roots and each node owns its children, while the stack only borrows
 * them. A replay is a chain of instances, each remembering its position among the children. A
 * placeholder halts the chain, and Step must be called again to go on behind it. Trees can also be
 * written to a data stream and read back.
 */
#include "SkinEngine/CTemplateParser.h"

#include <cstring>
#include <memory>

#include "Serialization/CNamedAttributesSerializer.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/SkinLimits.h"

namespace Vexa::SkinEngine {

namespace {

// Nested node records read back from a data object: deeper ones are refused
// before they recurse.
thread_local int g_readDepth = 0;

// Counts the node records being read on this thread. The destructor lowers the count on each way
// out, so a read that fails halfway does not leave it raised for the next one.
class CReadDepthGuard {
 public:
  CReadDepthGuard() { ++g_readDepth; }
  ~CReadDepthGuard() { --g_readDepth; }
  // The constructor has already counted the current record, so a limit of 3 would let three nested
  // records through and refuse the fourth.
  bool IsTooDeep() const { return g_readDepth > SkinLimits::kMaxElementNesting; }
};

// One map entry: {"name", "value": the root node}.
class CTemplateEntry : public virtual Serialization::ISerializable {
 public:
  CTemplateEntry(const std::string& name, CTemplateRootNode* root) : m_name(name), m_pRoot(root) {}

  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    return stream.WriteString("name", m_name.c_str()) && stream.WriteObject("value", *m_pRoot);
  }
  // The new root stays in a unique_ptr until its value has been read, so m_pRoot changes only on
  // success. It is built with a null log, so replaying a template that was read back reports no
  // overlong values.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    char* name = nullptr;
    if (!stream.ReadString("name", name)) return false;
    m_name = name;
    delete[] name;
    std::unique_ptr<CTemplateRootNode> root(new CTemplateRootNode(m_name.c_str(), nullptr, nullptr));
    if (!stream.ReadObject("value", *root)) return false;
    m_pRoot = root.release();
    return true;
  }

  const std::string& GetName() const { return m_name; }
  // The entry has no destructor that frees the root, because when writing it only borrows the
  // map's. After a read the caller must therefore take the root, or nobody deletes it.
  CTemplateRootNode* TakeRoot() {
    CTemplateRootNode* root = m_pRoot;
    m_pRoot = nullptr;
    return root;
  }

 private:
  std::string m_name;
  CTemplateRootNode* m_pRoot;
};

// Splits a list separated by semicolons and logs one line per name. For "width;text" the first
// pass takes characters 0 to 4, then start becomes 6; no further separator is found, so end
// becomes 10, characters 6 to 9 are taken, and start 11 ends the loop.
void LogTooLong(Core::IMessageLog* log, const char* element, const char* names) {
  if (!log) return;
  Core::CCharString list(names);
  int start = 0;
  while (start <= list.GetLength()) {
    int end = list.Find(';', start);
    if (end < 0) end = list.GetLength();
    Core::CCharString name;
    list.GetSubString(start, end - 1, name);
    Core::CCharString text(element);
    text.Append(": attribute '");
    text.Append(name);
    text.Append("' longer than 65536 characters after substitution");
    log->Log(0, text.GetText(), 0);
    start = end + 1;
  }
}

}  // namespace

// ---------------------------------------------------------------- nodes

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes* attributes)
    : m_name(name) {
  CopyAttributes(attributes, m_attributes);
}

CTemplateNode::~CTemplateNode() {
  for (CTemplateNode* child : m_children) delete child;
}

// The first Step runs the whole subtree unless a placeholder halts it, so an instance outlives
// this call only while something below it waits. The caller owns the one returned.
CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(
    const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler,
    Core::IMessageLog* log) {
  std::unique_ptr<CParsedTemplateNodeInstance> instance(new CParsedTemplateNodeInstance(handler, this, log));
  if (instance->Step(parameters)) return nullptr;
  return instance.release();
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const {
  const bool name = stream.WriteString("name", m_name.GetText());
  const bool attributes =
      stream.WriteObject("attributes", Serialization::CNamedAttributesSerializer(m_attributes));
  const bool count = stream.WriteInt("childrenCount", static_cast<int>(m_children.size()));
  for (size_t i = 0; i < m_children.size(); ++i)
    stream.WriteObject(Serialization::MakeIndexedKey("child", static_cast<int>(i)).GetText(), *m_children[i]);
  return name && attributes && count;
}

// A failure part way through the children keeps those already read, and the destructor frees them
// with the node.
bool CTemplateNode::DeSerialize(const Serialization::IReadDataStream& stream) {
  CReadDepthGuard guard;
  if (guard.IsTooDeep()) return false;
  char* name = nullptr;
  if (!stream.ReadString("name", name)) return false;
  m_name.Assign(name);
  delete[] name;
  Serialization::CNamedAttributesDeSerializer attributes(m_attributes);
  if (!stream.ReadObject("attributes", attributes)) return false;
  int count = 0;
  if (!stream.ReadInt("childrenCount", count) || !Serialization::IsStoredCountValid(count)) return false;
  // The old children go only after the name, attributes and count have been read, so an earlier
  // failure leaves them in place.
  for (CTemplateNode* child : m_children) delete child;
  m_children.clear();
  for (int i = 0; i < count; ++i) {
    // A plain node is created whatever was written, so a placeholder comes back as an ordinary
    // element and its replay does not wait.
    std::unique_ptr<CTemplateNode> child(new CTemplateNode("", nullptr));
    if (!stream.ReadObject(Serialization::MakeIndexedKey("child", i).GetText(), *child)) return false;
    m_children.push_back(child.release());
  }
  return true;
}

// The non-null result is what stops StepChildren in the parent. The next Step on this instance
// returns true at once, and the parent moves on to the sibling after the placeholder.
CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Containers::IConstNamedAttributes&,
                                                                  IParserElementHandler* handler,
                                                                  Core::IMessageLog* log) {
  // Never stepped here: it waits for the calling element's children.
  return new CParsedTemplateContentNodeInstance(handler, this, log);
}

CTemplateRootNode::CTemplateRootNode(const char* name, const Containers::IConstNamedAttributes* attributes,
                                     Core::IMessageLog* log)
    : CTemplateNode(name, attributes), m_pLog(log) {
  // The remaining attributes become the default parameters of each replay; the id only names the
  // template and must not be among them.
  m_attributes.RemoveValue("id");
}

IParsedTemplateInstance* CTemplateRootNode::Instantiate(
    const Containers::IConstNamedAttributes* callAttributes, IParserElementHandler* handler) {
  std::unique_ptr<CParsedTemplateRootNodeInstance> instance(
      new CParsedTemplateRootNodeInstance(handler, this, callAttributes, m_pLog));
  // The depth covers the first Step only. If the handler instantiates the same template again
  // during that step, the count reaches 2, which lets a caller notice recursion; a replay that
  // waits is no longer counted.
  ++m_depth;
  const bool finished = instance->Step();
  --m_depth;
  if (finished) return nullptr;
  return instance.release();
}

// ---------------------------------------------------------------- instances

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() { delete m_pChild; }

// Finishes the waiting child first, then goes on with its siblings. With children A, placeholder
// and B, the first call replays A and stops with m_position at 2; the second deletes the
// placeholder's instance, replays B and returns true.
bool CParsedTemplateNodeInstance::StepChildren(const Containers::IConstNamedAttributes& parameters) {
  if (m_pChild) {
    if (!m_pChild->Step(parameters)) return false;
    delete m_pChild;
    m_pChild = nullptr;
  }
  const std::vector<CTemplateNode*>& children = m_pNode->GetChildren();
  while (!m_pChild && m_position < children.size()) {
    // The position moves on before the child starts, so a resumed replay continues with the next
    // sibling and does not repeat this one.
    CTemplateNode* child = children[m_position++];
    m_pChild = child->CreateInstance(parameters, m_pHandler, m_pLog);
  }
  return m_pChild == nullptr;
}

// Once this has returned true the instance must be dropped, as a further Step would send
// CloseElement a second time.
bool CParsedTemplateNodeInstance::Step(const Containers::IConstNamedAttributes& parameters) {
  if (!m_started) {
    m_started = true;
    // Substitution works on a copy, because the recorded node is shared by all replays of the
    // template and must keep its variables.
    Containers::CNamedAttributes attributes(m_pNode->GetAttributes());
    Core::CCharString tooLong;
    SubstituteAttributeVariables(parameters, attributes, SkinLimits::kMaxSubstitutedLength, &tooLong);
    if (tooLong.GetLength() > 0) LogTooLong(m_pLog, m_pNode->GetName(), tooLong.GetText());
    m_pHandler->OpenElement(m_pNode->GetName(), &attributes);
  }
  if (!StepChildren(parameters)) return false;
  m_pHandler->CloseElement(m_pNode->GetName());
  return true;
}

// The defaults go in first and the attributes of the call second, so that a call can override a
// default.
CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(
    IParserElementHandler* handler, const CTemplateRootNode* root,
    const Containers::IConstNamedAttributes* callAttributes, Core::IMessageLog* log)
    : CParsedTemplateNodeInstance(handler, root, log), m_parameters(root->GetAttributes()) {
  CopyAttributes(callAttributes, m_parameters);
}

// Sends no OpenElement or CloseElement for the root. The Step without arguments comes here with
// m_parameters, so a resumed replay sees the same values as its first step.
bool CParsedTemplateRootNodeInstance::Step(const Containers::IConstNamedAttributes& parameters) {
  return StepChildren(parameters);
}

// ---------------------------------------------------------------- map

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(const char* name) const { return FindRoot(name); }

CTemplateRootNode* CTemplateParser::CTemplatesMap::FindRoot(const char* name) const {
  if (!name) return nullptr;
  auto it = m_templates.find(name);
  return it == m_templates.end() ? nullptr : it->second;
}

// Erases the entry without deleting the root, which then belongs to the caller.
IParsedTemplate* CTemplateParser::CTemplatesMap::Detach(const char* name) {
  if (!name) return nullptr;
  auto it = m_templates.find(name);
  if (it == m_templates.end()) return nullptr;
  CTemplateRootNode* root = it->second;
  m_templates.erase(it);
  return root;
}

// A new name gets a null slot, so the delete does nothing; a name already present has its old tree
// freed first. A null name is stored under "".
void CTemplateParser::CTemplatesMap::Add(const char* name, CTemplateRootNode* root) {
  CTemplateRootNode*& slot = m_templates[name ? name : ""];
  delete slot;
  slot = root;
}

void CTemplateParser::CTemplatesMap::Clear() {
  for (auto& entry : m_templates) delete entry.second;
  m_templates.clear();
}

// The items follow the iteration order of the hash map, which is unspecified, so an item's number
// says nothing about when it was defined.
bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const {
  if (!stream.WriteInt("itemsCount", GetCount())) return false;
  int index = 0;
  for (const auto& entry : m_templates) {
    const CTemplateEntry item(entry.first, entry.second);
    if (!stream.WriteObject(Serialization::MakeIndexedKey("item", index++).GetText(), item)) return false;
  }
  return true;
}

// Adds to the templates already present and does not clear them. After a failure the items read
// before it stay in the map.
bool CTemplateParser::CTemplatesMap::DeSerialize(const Serialization::IReadDataStream& stream) {
  int count = 0;
  if (!stream.ReadInt("itemsCount", count) || !Serialization::IsStoredCountValid(count)) return false;
  for (int i = 0; i < count; ++i) {
    CTemplateEntry item("", nullptr);
    if (!stream.ReadObject(Serialization::MakeIndexedKey("item", i).GetText(), item)) {
      delete item.TakeRoot();
      return false;
    }
    CTemplateRootNode* root = item.TakeRoot();
    // The first template under a name wins, whether it was here before the read or came earlier in
    // the stream.
    if (FindRoot(item.GetName().c_str()))
      delete root;
    else
      m_templates[item.GetName()] = root;
  }
  return true;
}

// ---------------------------------------------------------------- recorder

CTemplateParser::CTemplateParser(const char* elementName, const char* placeholderName, Core::IMessageLog* log)
    : m_pLog(log), m_elementName(elementName), m_placeholderName(placeholderName) {}

CTemplateParser::~CTemplateParser() { Clear(); }

// A refused definition pushes nothing, even when the missing log makes the result true. If no node
// was open before, RecordOpen then drops the elements that follow.
bool CTemplateParser::BeginDefinition(const Containers::IConstNamedAttributes& attributes) {
  const char* id = attributes.GetValue("id");
  if (!id) {
    if (!m_pLog) return true;
    m_pLog->Log(0, "id attribute missing in template definition.", 0);
    return false;
  }
  if (m_templates.Find(id)) {
    if (!m_pLog) return true;
    Core::CCharString text("'");
    text.Append(id);
    text.Append("': template already defined.");
    m_pLog->Log(0, text.GetText(), 0);
    return false;
  }
  CreateTemplate(id, attributes);
  return true;
}

void CTemplateParser::CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes) {
  CTemplateRootNode* root = new CTemplateRootNode(id, &attributes, m_pLog);
  m_templates.Add(id, root);
  m_openNodes.push_back(root);
}

// Elements are counted even when nothing is being recorded, because RecordClose lowers the count
// under the same condition and the two must balance.
void CTemplateParser::RecordOpen(const char* name, const Containers::IConstNamedAttributes& attributes) {
  if (m_elementName.IsEqual(name)) ++m_sameNameCount;
  if (m_openNodes.empty()) return;
  CTemplateNode* node = nullptr;
  // A placeholder inside a nested definition belongs to that one. The outer element comes through
  // BeginDefinition and is not counted, while a nested one raises the count to 1, so its
  // placeholder is recorded as a plain node.
  if (m_placeholderName.GetLength() > 0 && m_placeholderName.IsEqual(name) && m_sameNameCount == 0) {
    if (m_placeholderUsed && m_pLog) {
      m_pLog->Log(1, "TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE", 0);
      node = new CTemplateNode(name, &attributes);
    } else {
      node = new CTemplateContentNode(name, &attributes);
      m_placeholderUsed = true;
    }
  } else {
    node = new CTemplateNode(name, &attributes);
  }
  m_openNodes.back()->AppendChild(node);
  m_openNodes.push_back(node);
}

// The name serves only the count and is not compared with the node popped, so starts and ends must
// arrive properly nested.
void CTemplateParser::RecordClose(const char* name) {
  if (!m_openNodes.empty()) m_openNodes.pop_back();
  if (m_elementName.IsEqual(name)) --m_sameNameCount;
}

// Pops the root, which stays in the map, and allows the next definition a placeholder of its own.
bool CTemplateParser::EndDefinition() {
  if (!m_openNodes.empty()) m_openNodes.pop_back();
  m_placeholderUsed = false;
  return true;
}

void CTemplateParser::Clear() {
  m_templates.Clear();
  // The stack points into the trees just freed, so it has to be emptied along with the map.
  m_openNodes.clear();
  m_sameNameCount = 0;
  m_placeholderUsed = false;
}

}  // namespace Vexa::SkinEngine
