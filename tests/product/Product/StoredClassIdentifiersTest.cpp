// The class identifiers that stored records carry as "type": presets, states
// and skin model states written by any release name their math objects,
// filter responses and settings this way, so each text stays as it is. A
// changed identifier must fail here, not make older files unreadable.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"
#include "Audio/DSP/Algorithm/CFrequencyResponse.h"
#include "Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Audio/Plugin/CMIDICCSetting.h"
#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/CFunctionsComposition.h"
#include "Math/CSweptValues.h"
#include "Math/TFunction.h"
#include "Math/TFunctionsOperation.h"
#include "Math/TNFunctionsCombination.h"
#include "Runtime/CObjectsFactory.h"
#include "Serialization/CDataBuffer.h"

namespace {

using namespace Vexa;
using Core::GetIdentifier;
using Runtime::CObjectsFactory;

// One row sets two independent sources side by side: the text written out in the table and the
// identifier taken from the class. The function pointer adds a third view, what the registry makes
// of the text. Template functions fill it, so rows for different classes fit in one vector.
struct SStoredClass {
  // Names the row in failure messages. The prefixes "operation" and "binary" keep apart classes
  // built on the same library entry, such as Sum.
  const char* name;
  // Written by hand and never computed from the class. If it were taken from GetIdentifier, both
  // sides of the comparison would change together and the test could not fail.
  const char* stored;
  // The identifier the class is compiled with.
  const char* compiled;
  // What an object the registry creates from the stored text answers as its
  // type ("" when the registry creates nothing from it).
  std::string (*createdType)(const char* stored);
};

// Looks the class up by the stored text and the identifier of I, as a reader of an old record
// would have to; the compiled identifier of T takes no part. A text that has lost its class
// therefore shows up as an empty answer instead of being covered by the current identifier.
template <class T, class I>
std::string CreatedTypeAs(const char* stored) {
  std::unique_ptr<I> made(
      static_cast<I*>(CObjectsFactory::GetInstance().CreateAs(stored, GetIdentifier<I>())));
  // The answer becomes a std::string before the object is destroyed, so the caller never holds a
  // pointer into a deleted object. The empty string stands for a failed creation and cannot equal
  // a braced identifier, so the caller needs no separate null check.
  return made ? made->GetTypeID() : "";
}

// The counterpart for classes that have no interface entry in the registry. It calls Create with
// one identifier, where CreatedTypeAs calls CreateAs with two, and so needs T itself for the cast.
// That cast is unchecked: it holds only while the registry builds a T from this text.
template <class T>
std::string CreatedSelf(const char* stored) {
  std::unique_ptr<T> made(static_cast<T*>(CObjectsFactory::GetInstance().Create(stored)));
  return made ? made->GetTypeID() : "";
}

template <class T, class I>
SStoredClass As(const char* name, const char* stored) {
  return {name, stored, GetIdentifier<T>(), &CreatedTypeAs<T, I>};
}

// For the two classes registered only as themselves. Using As for them would fail, because the
// registry holds no pair of them with a math interface.
template <class T>
SStoredClass Self(const char* name, const char* stored) {
  return {name, stored, GetIdentifier<T>(), &CreatedSelf<T>};
}

// The reference that the code is measured against. When a row fails, the class or its registration
// has moved away from the stored text; editing the text here would make the test pass while
// existing records still carry the old one. A new class gets a new row. The test visits only the
// rows listed, so a registered class without a row goes unnoticed by it.
std::vector<SStoredClass> GoldenTable() {
  namespace Lib = Math::FunctionsLibrary;
  using namespace Audio::DSP::Algorithm;
  // Letter case is part of each text. Several identifiers mix cases, such as the group "49ca" in
  // CFilterCascadeGainResponse and "4db8" in CMIDICCSetting, and the comparisons below are case
  // sensitive. Bringing them all to upper case would fail those rows.
  return {
      As<Math::CConstantFunction, Math::IFunction>("CConstantFunction",
                                                   "{22794157-8D39-4ACD-B052-808313AB723B}"),
      As<Math::TFunction<Lib::Identity>, Math::IFunction>("Identity",
                                                          "{21494E3F-6C2C-45F2-8489-9D3351F4AC0E}"),
      As<Math::TFunction<Lib::Negate>, Math::IFunction>("Negate", "{C2A05732-A7D1-4E0F-9B32-87640F263765}"),
      As<Math::TFunction<Lib::Square>, Math::IFunction>("Square", "{06156AC4-B692-4ED0-9E45-4310824F6940}"),
      As<Math::TFunction<Lib::SquareRoot>, Math::IFunction>("SquareRoot",
                                                            "{D2120D79-4622-4EB6-B4EE-92CCCE93B7A2}"),
      As<Math::TFunction<Lib::Exp>, Math::IFunction>("Exp", "{97BEBBDE-D751-4B56-8452-D9C92618B5B3}"),
      As<Math::TFunction<Lib::Log>, Math::IFunction>("Log", "{0A0FC146-CAD2-44A9-B5DD-A905923D40A1}"),
      As<Math::TFunction<Lib::NormExp>, Math::IFunction>("NormExp", "{CA40F1A8-0BD6-43DB-9D55-03DB8DFA5A0B}"),
      As<Math::TFunction<Lib::NormLog>, Math::IFunction>("NormLog", "{52C4E447-9CDF-41BB-B8DD-B8602A9F2A30}"),
      As<Math::TFunction<Lib::NormExp1>, Math::IFunction>("NormExp1",
                                                          "{A4735373-78EC-4CD2-B8AC-FE35E2876DF5}"),
      As<Math::TFunction<Lib::NormLog1>, Math::IFunction>("NormLog1",
                                                          "{FA1C0406-B419-4489-A21B-546B30BD89C7}"),
      As<Math::TFunction<Lib::NormExp2>, Math::IFunction>("NormExp2",
                                                          "{5D5F5BC3-F6BE-45A4-B5FD-86ECB5327E8F}"),
      As<Math::TFunction<Lib::NormLog2>, Math::IFunction>("NormLog2",
                                                          "{6495E945-4C6E-4ACB-A416-1917A5E9C8F1}"),
      As<Math::TFunction<Lib::NormExp3>, Math::IFunction>("NormExp3",
                                                          "{4A1551C9-1B85-4F91-8CF4-F375680F178C}"),
      As<Math::TFunction<Lib::NormLog3>, Math::IFunction>("NormLog3",
                                                          "{09ADA7B4-83D8-4B61-B5CC-CF171AE3BC8B}"),
      As<Math::TFunction<Lib::TodB>, Math::IFunction>("TodB", "{0B95F806-461C-4A59-85AD-C17F62A22C97}"),
      As<Math::TFunction<Lib::FromdB>, Math::IFunction>("FromdB", "{525DECA8-4DE6-4D19-A02E-67ADEC6E9DF9}"),
      As<Math::TFunction<Lib::Not>, Math::IFunction>("Not", "{2BFD5388-79DC-4CC9-9ACB-222E97F5AC1E}"),
      As<Math::TFunction<Lib::Cos>, Math::IFunction>("Cos", "{EF97F7FD-DF2F-47FF-B249-00EB4C48B9D9}"),
      As<Math::TFunction<Lib::Sin>, Math::IFunction>("Sin", "{8A7914ED-DB58-4C6A-A646-E40A2B1F6050}"),
      As<Math::TFunction<Lib::Tan>, Math::IFunction>("Tan", "{0900AA8F-3F70-4B33-AF0A-85E0EA214AC1}"),
      As<Math::TFunction<Lib::Cosh>, Math::IFunction>("Cosh", "{8EF36D83-2AB2-4F62-9C6F-3B24A668D781}"),
      As<Math::TFunction<Lib::Sinh>, Math::IFunction>("Sinh", "{8386287E-A4E7-4B55-A8A5-A9486664E24E}"),
      As<Math::TFunction<Lib::Tanh>, Math::IFunction>("Tanh", "{4DE78098-C5F5-45B7-8F7E-ECB50C7AB83B}"),
      As<Math::TFunction<Lib::Floor>, Math::IFunction>("Floor", "{6246B7F2-BCDA-4DDA-883A-1C1A9338D671}"),
      As<Math::TFunction<Lib::Ceil>, Math::IFunction>("Ceil", "{38FF4B67-87FA-45F3-ADC5-99EA2AC87E3C}"),
      As<Math::TFunction<Lib::Round>, Math::IFunction>("Round", "{77E44BCA-FF17-48B3-B5A0-692FF0D755E6}"),
      As<Math::TFunction<Lib::Abs>, Math::IFunction>("Abs", "{43C27D6E-EF7E-4649-8068-DC4B24C02461}"),
      As<Math::TFunctionsOperation<Lib::Difference>, Math::IFunction>(
          "operation Difference", "{FF1E535B-448F-44E2-B004-8DD58BE37530}"),
      As<Math::TFunctionsOperation<Lib::Division>, Math::IFunction>("operation Division",
                                                                    "{446E9B11-D60E-4088-8732-88716AD2D12E}"),
      As<Math::TFunctionsOperation<Lib::Sum>, Math::IFunction>("operation Sum",
                                                               "{77D2E15E-0CFB-4798-B4CC-F26EC5AD8083}"),
      As<Math::TFunctionsOperation<Lib::Product>, Math::IFunction>("operation Product",
                                                                   "{98C3F927-8C0E-4B5F-A59E-0F8166652769}"),
      As<Math::TBinaryFunction<Lib::Average>, Math::IBinaryFunction>(
          "binary Average", "{B5080196-700C-4E29-85BF-F9F19C2513D0}"),
      As<Math::TBinaryFunction<Lib::Max>, Math::IBinaryFunction>("binary Max",
                                                                 "{3D3FE5BC-5DC3-4F29-BE3E-DCE621065577}"),
      As<Math::TBinaryFunction<Lib::Min>, Math::IBinaryFunction>("binary Min",
                                                                 "{1C5FDB5E-B424-4A24-8E2F-F8AEC40464D6}"),
      As<Math::TBinaryFunction<Lib::Sum>, Math::IBinaryFunction>("binary Sum",
                                                                 "{FDB2C613-750E-43F4-BB7D-482732A66906}"),
      As<Math::TBinaryFunction<Lib::Difference>, Math::IBinaryFunction>(
          "binary Difference", "{A1F768DC-017B-4819-9FE6-C8505BA7A423}"),
      As<Math::TBinaryFunction<Lib::Product>, Math::IBinaryFunction>(
          "binary Product", "{BCDFCC8F-3C90-46F0-BFE6-9BDC2475936C}"),
      As<Math::TBinaryFunction<Lib::Power>, Math::IBinaryFunction>("binary Power",
                                                                   "{3E812982-5C2A-4323-B023-64374FF9ED0B}"),
      As<Math::TBinaryFunction<Lib::Division>, Math::IBinaryFunction>(
          "binary Division", "{52E0AA9C-389A-4399-9E4D-3416F558B6A9}"),
      As<Math::TBinaryFunction<Lib::Module>, Math::IBinaryFunction>("binary Module",
                                                                    "{19C86698-33C3-4B0A-A2F3-5821D8957171}"),
      As<Math::TBinaryFunction<Lib::Distance>, Math::IBinaryFunction>(
          "binary Distance", "{A8730012-5EE8-4B7B-A279-BC7B9AC6F168}"),
      As<Math::TBinaryFunction<Lib::Equality>, Math::IBinaryFunction>(
          "binary Equality", "{E48D3B6A-1A60-4089-955E-F6571FD48B97}"),
      As<Math::TBinaryFunction<Lib::NotEqual>, Math::IBinaryFunction>(
          "binary NotEqual", "{BCECCEF0-525E-4380-8F24-ACF70DE27B86}"),
      As<Math::TBinaryFunction<Lib::LowerThan>, Math::IBinaryFunction>(
          "binary LowerThan", "{3990FF60-2FC1-445A-8951-86BD9277B907}"),
      As<Math::TBinaryFunction<Lib::LowerThanEqual>, Math::IBinaryFunction>(
          "binary LowerThanEqual", "{A92BE621-2ACA-42F4-9C82-19337F1D88A9}"),
      As<Math::TBinaryFunction<Lib::GreaterThan>, Math::IBinaryFunction>(
          "binary GreaterThan", "{FE8F6195-BAB3-4298-A480-753163194695}"),
      As<Math::TBinaryFunction<Lib::GreaterThanEqual>, Math::IBinaryFunction>(
          "binary GreaterThanEqual", "{ED6117EF-4D51-4EA2-B00B-89C9BE9BA7EF}"),
      As<Math::TBinaryFunction<Lib::And>, Math::IBinaryFunction>("binary And",
                                                                 "{C4927AE3-0B87-43E9-A3C6-3B88C672DAF9}"),
      As<Math::TBinaryFunction<Lib::Or>, Math::IBinaryFunction>("binary Or",
                                                                "{2C853013-66E0-4691-B6F0-40E63727D198}"),
      As<Math::TBinaryFunction<Lib::X>, Math::IBinaryFunction>("binary X",
                                                               "{7769DB48-A44C-462D-A90F-26C89D0F76AB}"),
      As<Math::TBinaryFunction<Lib::Y>, Math::IBinaryFunction>("binary Y",
                                                               "{C7466F24-AA4F-4805-8342-53D82FC1D6E2}"),
      As<Math::CFunctionsCombination, Math::IFunction>("CFunctionsCombination",
                                                       "{803DFA5B-B9A1-43EA-803C-C0BB17EF8B2F}"),
      As<Math::CBinaryFunctionComposition, Math::IBinaryFunction>("CBinaryFunctionComposition",
                                                                  "{CC3A2B6A-D7D2-422B-8B65-A2EAF7471A67}"),
      As<Math::CConstant, Math::IConstant>("CConstant", "{D63F7FEB-58B9-4D7F-A513-A6B81C4867BE}"),
      As<Math::CBinaryFunctionProxy, Math::IBinaryFunction>("CBinaryFunctionProxy",
                                                            "{7F0157C4-E529-4ED8-BBAA-2CFD4EFC4B28}"),
      As<Math::CFunctionProxy, Math::IFunction>("CFunctionProxy", "{9A9123AF-8BDA-436C-BCD7-B10415FCB2FC}"),
      As<Math::CBinaryFunctionsCombination, Math::IBinaryFunction>("CBinaryFunctionsCombination",
                                                                   "{D8D4EE4C-7F27-488D-AE4F-F908D87CCD8C}"),
      As<Math::CFunctionsComposition, Math::IFunction>("CFunctionsComposition",
                                                       "{BE6F9BBF-E3B9-44D2-A1D4-811AD2B94841}"),
      As<Math::CConstantsCombination, Math::IConstant>("CConstantsCombination",
                                                       "{CA3DFC96-8D7C-4B13-863C-BE1F26670FC8}"),
      As<Math::CConstantBinaryFunction, Math::IBinaryFunction>("CConstantBinaryFunction",
                                                               "{4D8D23AA-511D-4E4B-A38A-65859CC05442}"),
      As<Math::CConstantComposition, Math::IConstant>("CConstantComposition",
                                                      "{5A309F77-9CE7-42FD-8401-D1CBD8B64233}"),
      As<Math::CSweptValues, Math::IFunction>("CSweptValues", "{AE8FD449-4015-4BAA-82E4-66D425381870}"),
      As<Math::CSweptCurvesFunction, Math::IBinaryFunction>("CSweptCurvesFunction",
                                                            "{71126DB3-B9BC-4043-B3DD-1B09AED1F95A}"),
      As<CFilterCascadeGainResponse, Math::IFunction>("CFilterCascadeGainResponse",
                                                      "{72AD14F5-FAB4-49ca-ADF7-1D4E49DA19FF}"),
      As<CBiquadGain, Math::IFunction>("CBiquadGain", "{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}"),
      As<CBiquadPhaseShift, Math::IFunction>("CBiquadPhaseShift", "{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}"),
      As<CTodBFunction, Math::IFunction>("CTodBFunction", "{999F366A-274C-4bd8-9E5A-B14A2865C500}"),
      As<CMonoQuadGain, Math::IFunction>("CMonoQuadGain", "{6B11EF2E-A2FC-461f-8775-5CAA554B2F35}"),
      As<CMonoQuadPhaseShift, Math::IFunction>("CMonoQuadPhaseShift",
                                               "{48B0C70A-D795-4688-B588-A030C7283963}"),
      Self<Audio::Plugin::CMIDICCSetting>("CMIDICCSetting", "{F6541269-6409-4db8-B203-22D1BA7AD106}"),
      Self<Serialization::CDataBuffer>("CDataBuffer", "{7C2B9E14-5A3D-4F86-B1E7-2D94C6A0F358}"),
  };
}

// Each row passes three checks: the text equals the compiled identifier, the registry creates an
// object from it that answers with the same text, and no earlier row used it. The checks are
// independent EXPECTs, so a single run reports every row that differs.
TEST(StoredClassIdentifiers, EveryStoredTypeTextNamesItsClass) {
  // Lives across the whole loop, because a shared identifier only shows when rows are compared
  // with each other.
  std::set<std::string> seen;
  for (const SStoredClass& row : GoldenTable()) {
    // Catches an identifier edited in the class. STREQ compares characters; comparing the two
    // pointers would say nothing, as the literals come from different places.
    EXPECT_STREQ(row.stored, row.compiled) << row.name;
    // Catches what the first check cannot see: a class whose identifier is right but which is not
    // registered, or whose object answers with another type. In the first case createdType returns
    // "", which differs from the stored text. The right side is a std::string, so this too
    // compares contents.
    EXPECT_EQ(row.stored, row.createdType(row.stored)) << row.name;
    // The second member of insert's result is false when the text was already there. If rows 3 and
    // 8 held the same text, row 3 would insert it and pass, and row 8 would fail and print its
    // name. Such a clash would leave a record's "type" unable to tell the two classes apart.
    EXPECT_TRUE(seen.insert(row.stored).second) << row.name << " shares its identifier";
  }
}

// These texts need their own check because the table test cannot notice a change in them. It asks
// the registry with GetIdentifier<I>(), so an interface identifier that changed in the code would
// change in the request and in the registration alike, and the objects would still be created.
TEST(StoredClassIdentifiers, InterfaceAndSettingsIdentifiersKeepTheirTexts) {
  // The three interface identifiers form the second half of the registry keys, after the class and
  // a dash. Here as well the case counts: "421c" is lower case within an otherwise upper-case
  // text.
  EXPECT_STREQ("{EC7456EE-AA8C-421c-B49E-3E5CA6519665}", GetIdentifier<Math::IFunction>());
  EXPECT_STREQ("{C39F05D3-C596-4DA0-8CAD-2A8F6EFD8C6A}", GetIdentifier<Math::IBinaryFunction>());
  EXPECT_STREQ("{5490D605-FBCB-44D2-B3EB-F795484001FC}", GetIdentifier<Math::IConstant>());
  // The settings class has no row in the table above, so this is its only check here. It covers
  // the text alone; nothing is created through the registry.
  EXPECT_STREQ("{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}",
               GetIdentifier<Audio::Plugin::CAudioPluginDefaultSettings>());
}

}  // namespace
