// The gain product's definition: names, registration record, template table
// and creation functions.
#include <gtest/gtest.h>

#include <string>

#include "DXPlugin/CDXPlugPropPage.h"
#include "DXPlugin/DXModule.h"
#include "Product/ProductDefinition.h"
#include "Sdk/DMO/MediaParams.h"

namespace {

namespace DX = VexaExt::DXPlugin;
namespace DS = VexaExt::DirectShow;
namespace DMO = VexaExt::DMO;

// Each "Vantrel's" loses its ending, not just the first, as the third row shows. A name without it
// and an empty name come back unchanged.
TEST(ProductDefinitionTest, FilterNameDropsTheMakersPossessive) {
  struct {
    const char* product;
    const wchar_t* filter;
  } const cases[] = {
      {"Vantrel's Gain (Stereo)", L"Vantrel Gain (Stereo)"},
      {"Other Gain", L"Other Gain"},
      {"Vantrel's and Vantrel's", L"Vantrel and Vantrel"},
      {"", L""},
  };
  for (const auto& test : cases)
    EXPECT_EQ(std::wstring(test.filter), DX::BuildFilterName(test.product)) << test.product;
  // The filter name must agree with what BuildFilterName makes of the product name, the same text
  // as in the first row above.
  EXPECT_EQ(std::wstring(L"Vantrel Gain (Stereo)"), DX::GetFilterName());
  EXPECT_STREQ("Vantrel's Gain (Stereo)", DX::GetProductInfo().GetName());
}

TEST(ProductDefinitionTest, RegistrationRecordIsOneAudioFilterWithAnInputAndAnOutput) {
  const DS::AMOVIESETUP_FILTER& setup = DX::GetFilterSetup();
  EXPECT_TRUE(IsEqualCLSID(DX::CLSID_VantrelGain, *setup.clsID));
  EXPECT_EQ(std::wstring(L"Vantrel Gain (Stereo)"), setup.strName);
  EXPECT_EQ(0x200000u, setup.dwMerit);
  // Fatal on a mismatch, because the loop below indexes two pins.
  ASSERT_EQ(2u, setup.nPins);
  struct {
    const wchar_t* name;
    BOOL output;
    // The names cross over: the input pin names "Output" as its partner and the output pin names
    // "Input".
    const wchar_t* connectsTo;
  } const pins[] = {{L"Input", FALSE, L"Output"}, {L"Output", TRUE, L"Input"}};
  for (UINT i = 0; i < 2; ++i) {
    const DS::AMOVIESETUP_PIN& pin = setup.lpPin[i];
    EXPECT_EQ(std::wstring(pins[i].name), pin.strName);
    EXPECT_EQ(pins[i].output, pin.bOutput);
    EXPECT_FALSE(pin.bRendered);
    EXPECT_FALSE(pin.bZero);
    EXPECT_FALSE(pin.bMany);
    EXPECT_TRUE(IsEqualCLSID(GUID_NULL, *pin.clsConnectsToFilter));
    EXPECT_EQ(std::wstring(pins[i].connectsTo), pin.strConnectsToPin);
    // Fatal for the same reason as the pin count: the next checks read lpMediaType[0].
    ASSERT_EQ(1u, pin.nMediaTypes);
    EXPECT_TRUE(IsEqualGUID(MEDIATYPE_Audio, *pin.lpMediaType[0].clsMajorType));
    // The major type alone is fixed; GUID_NULL as the minor type leaves the audio format open.
    EXPECT_TRUE(IsEqualGUID(GUID_NULL, *pin.lpMediaType[0].clsMinorType));
  }
}

TEST(ProductDefinitionTest, TemplateTableHoldsTheFilterThenItsPropertyPage) {
  // Both entries are read below, so a different count has to stop the test here.
  ASSERT_EQ(2, DX::GetFactoryTemplateCount());
  const DS::CFactoryTemplate* templates = DX::GetFactoryTemplates();
  EXPECT_TRUE(IsEqualCLSID(DX::CLSID_VantrelGain, *templates[0].m_ClsID));
  EXPECT_TRUE(IsEqualCLSID(DX::CLSID_VantrelGainPropertyPage, *templates[1].m_ClsID));
  EXPECT_FALSE(IsEqualCLSID(*templates[0].m_ClsID, *templates[1].m_ClsID));
  // Compared by address: the template must point at the very record that GetFilterSetup returns.
  // The property page has none, since it is not registered as a filter.
  EXPECT_EQ(&DX::GetFilterSetup(), templates[0].m_pAMovieSetup_Filter);
  EXPECT_EQ(nullptr, templates[1].m_pAMovieSetup_Filter);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(std::wstring(DX::GetFilterName()), templates[i].m_Name);
}

TEST(ProductDefinitionTest, PropertyPageCreationMakesThePageAndLeavesTheResult) {
  // Set to success beforehand, because the creation function is expected to leave it alone when
  // all goes well.
  HRESULT result = S_OK;
  DS::CUnknown* made = DX::CreatePropertyPageInstance(nullptr, &result);
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(S_OK, result);
  // Takes the first reference before any interface is asked for, and the NonDelegatingRelease at
  // the end gives it back. Without it, releasing the page interface could destroy the object while
  // it is still in use.
  made->NonDelegatingAddRef();
  IPropertyPage* page = nullptr;
  EXPECT_EQ(S_OK, made->NonDelegatingQueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page)));
  EXPECT_NE(nullptr, dynamic_cast<DX::CDXPlugPropPage*>(made));
  EXPECT_EQ(L"PlugInPropPage", std::wstring(made->ObjectName()));
  // The checks above do not stop the test, so page may be null here.
  if (page) page->Release();
  made->NonDelegatingRelease();
}

TEST(ProductDefinitionTest, CreatedFilterShowsBypassAndGainToTheHost) {
  HRESULT result = S_OK;
  DS::CUnknown* made = DX::CreatePlugInstance(nullptr, &result);
  ASSERT_NE(nullptr, made);
  ASSERT_EQ(S_OK, result);
  made->NonDelegatingAddRef();
  DMO::IMediaParamInfo* info = nullptr;
  ASSERT_EQ(S_OK,
            made->NonDelegatingQueryInterface(DMO::IID_IMediaParamInfo, reinterpret_cast<void**>(&info)));
  DWORD count = 0;
  ASSERT_EQ(S_OK, info->GetParamCount(&count));
  // The loop runs up to count and indexes params, so any other number must stop the test first.
  ASSERT_EQ(2u, count);
  // The row's position is the parameter index a host uses: 0 is Bypass, 1 is Gain. Reordering the
  // parameters would break hosts that address them by index.
  struct {
    const wchar_t* label;
    const wchar_t* unit;
    DMO::MP_TYPE type;
    // Neutral is the value without effect: 0 for Bypass, and 0 dB for Gain, the middle of -60 to
    // 60.
    float minimum, maximum, neutral;
  } const params[] = {{L"Bypass", L"", DMO::MPT_BOOL, 0, 1, 0}, {L"Gain", L"dB", DMO::MPT_FLOAT, -60, 60, 0}};
  for (DWORD i = 0; i < count; ++i) {
    DMO::MP_PARAMINFO record = {};
    ASSERT_EQ(S_OK, info->GetParamInfo(i, &record));
    EXPECT_EQ(std::wstring(params[i].label), record.szLabel);
    EXPECT_EQ(std::wstring(params[i].unit), record.szUnitText);
    EXPECT_EQ(params[i].type, record.mpType);
    EXPECT_FLOAT_EQ(params[i].minimum, record.mpdMinValue);
    EXPECT_FLOAT_EQ(params[i].maximum, record.mpdMaxValue);
    EXPECT_FLOAT_EQ(params[i].neutral, record.mpdNeutralValue);
  }
  info->Release();
  // Starts as GUID_NULL, so a match below can only come from what GetClassID wrote.
  CLSID id = GUID_NULL;
  IPersist* persist = nullptr;
  ASSERT_EQ(S_OK, made->NonDelegatingQueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)));
  EXPECT_EQ(S_OK, persist->GetClassID(&id));
  EXPECT_TRUE(IsEqualCLSID(DX::CLSID_VantrelGain, id));
  persist->Release();
  made->NonDelegatingRelease();
}

TEST(ProductDefinitionTest, CreationWithoutADSPFilterGivesNothing) {
  HRESULT result = S_OK;
  // The third argument is the missing DSP filter. The call returns null but reports no error
  // through result, so a caller has to test the pointer and not just the HRESULT.
  EXPECT_EQ(nullptr, DX::CreateDXPlug(nullptr, &result, nullptr, &DX::GetProductInfo(),
                                      DX::kOutputRefreshRate, nullptr, DX::GetDXPlugModule()));
  // The class factory turns null into E_OUTOFMEMORY.
  EXPECT_EQ(S_OK, result);
}

}  // namespace
