// The filter state machine, its COM identity and its pins as seen from outside.
#include <gtest/gtest.h>

#include "Support/TestFilters.h"

using namespace VexaTest;

namespace {

// Waits for nothing and insists on S_OK. GetState reports a transition still in progress with a
// different success code, so this also checks that the state is settled.
FILTER_STATE StateOf(IBaseFilter* filter) {
  FILTER_STATE state = State_Stopped;
  EXPECT_EQ(S_OK, filter->GetState(0, &state));
  return state;
}

TEST(FilterStateTest, TransitionsActivateAndDeactivateTheConnectedPins) {
  CTestChain chain;
  chain.source->offered = {AudioType(WAVE_FORMAT_PCM, 2, 44100, 16)};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  // Borrowed from the pin, hence no Release; it stays usable while the pins remain connected.
  IMemAllocator* allocator = chain.source->pin.Allocator();
  IMediaSample* sample = nullptr;
  // The state to move to, and whether the source's allocator should be committed once there.
  struct Step {
    FILTER_STATE target;
    bool committed;
  };
  // Run from Stopped pauses first (the allocator is committed on the way).
  const Step steps[] = {{State_Running, true}, {State_Paused, true},  {State_Stopped, false},
                        {State_Paused, true},  {State_Running, true}, {State_Stopped, false}};
  // The order matters: it covers Stopped to Running directly, Running to Paused, Paused to
  // Stopped, and then Running straight to Stopped.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.target);
    const HRESULT changed = step.target == State_Running  ? chain.source->Run(0)
                            : step.target == State_Paused ? chain.source->Pause()
                                                          : chain.source->Stop();
    EXPECT_EQ(S_OK, changed);
    EXPECT_EQ(step.target, StateOf(chain.source));
    // Asking for a buffer is the probe for the commit state: a committed allocator gives one, a
    // decommitted one fails. AM_GBF_NOWAIT keeps the test from hanging if no buffer is free.
    const HRESULT hr = allocator->GetBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT);
    EXPECT_EQ(step.committed, SUCCEEDED(hr));
    // Returns the buffer to the pool; buffers kept from earlier steps would leave none for later
    // ones and make a committed allocator look decommitted.
    if (SUCCEEDED(hr)) sample->Release();
  }
}

TEST(FilterStateTest, AFailingPinKeepsTheFilterStopped) {
  CTestChain chain;
  chain.source->offered = {AudioType(WAVE_FORMAT_PCM, 2, 44100, 16)};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  // A commit without buffer properties fails.
  ALLOCATOR_PROPERTIES none = {0, 0, 1, 0}, actual = {};
  // Replaces the properties agreed on connection with zero buffers of zero bytes. The allocator
  // accepts them, so the error appears when the filter starts and the pin commits it.
  ASSERT_EQ(S_OK, chain.source->pin.Allocator()->SetProperties(&none, &actual));
  EXPECT_TRUE(FAILED(chain.source->Run(0)));
  EXPECT_EQ(State_Stopped, StateOf(chain.source));
}

TEST(FilterStateTest, TheFilterAnswersItsInterfacesAndRefusesOthers) {
  CTestChain chain;
  IBaseFilter* filter = chain.filter;
  const IID answered[] = {IID_IUnknown, IID_IBaseFilter, IID_IMediaFilter, IID_IPersist, IID_IAMovieSetup};
  for (const IID& iid : answered) {
    IUnknown* object = nullptr;
    EXPECT_EQ(S_OK, filter->QueryInterface(iid, reinterpret_cast<void**>(&object)));
    // Must be an ASSERT, because the next line calls through the pointer.
    ASSERT_NE(nullptr, object);
    object->Release();
  }
  // A non-null start value proves that the failed query set the pointer to null, as COM requires.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, filter->QueryInterface(IID_IDispatch, &object));
  EXPECT_EQ(nullptr, object);
  CLSID classId;
  EXPECT_EQ(S_OK, chain.filter->GetClassID(&classId));
  EXPECT_TRUE(IsEqualCLSID(CLSID_PassThroughFixture, classId));
}

TEST(FilterStateTest, PinsShareTheFiltersReferenceCount) {
  CTestChain chain;
  IPin* pin = nullptr;
  // The reference taken here is the one being measured.
  ASSERT_EQ(S_OK, chain.filter->FindPin(L"Input", &pin));
  // AddRef is used to read the count and is undone at once. If the filter alone reads n, it reads
  // n + 1 while the pin is held, since a reference to the pin counts on the filter.
  const ULONG withPin = chain.filter->AddRef();
  chain.filter->Release();
  pin->Release();
  const ULONG withoutPin = chain.filter->AddRef();
  chain.filter->Release();
  EXPECT_EQ(withPin, withoutPin + 1);
  IMemInputPin* memInput = nullptr;
  EXPECT_EQ(S_OK,
            chain.filter->Input().QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&memInput)));
  memInput->Release();
  // Samples enter through IMemInputPin, so the output pin must not claim to have it.
  EXPECT_EQ(E_NOINTERFACE,
            chain.filter->Output().QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&memInput)));
}

TEST(FilterStateTest, PinsAreEnumeratedInOrderAndFoundByName) {
  CTestChain chain;
  IEnumPins* pins = nullptr;
  ASSERT_EQ(S_OK, chain.filter->EnumPins(&pins));
  IPin* found[3] = {};
  ULONG fetched = 0;
  // Asking for three of two pins gives S_FALSE, yet the two found are delivered and have to be
  // released.
  EXPECT_EQ(S_FALSE, pins->Next(3, found, &fetched));
  ASSERT_EQ(2u, fetched);
  EXPECT_EQ(static_cast<IPin*>(&chain.filter->Input()), found[0]);
  EXPECT_EQ(static_cast<IPin*>(&chain.filter->Output()), found[1]);
  found[0]->Release();
  found[1]->Release();
  // Marks the pin list as changed although the pins are the same, which is enough to put the open
  // enumerator out of step.
  chain.filter->IncrementPinVersion();
  EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, pins->Next(1, found, &fetched));
  EXPECT_EQ(S_OK, pins->Reset());
  // After the Reset this passes over the input, so the next pin must be the output.
  EXPECT_EQ(S_OK, pins->Skip(1));
  ASSERT_EQ(S_OK, pins->Next(1, found, &fetched));
  EXPECT_EQ(static_cast<IPin*>(&chain.filter->Output()), found[0]);
  found[0]->Release();
  pins->Release();

  IPin* pin = nullptr;
  ASSERT_EQ(S_OK, chain.filter->FindPin(L"Output", &pin));
  EXPECT_EQ(static_cast<IPin*>(&chain.filter->Output()), pin);
  pin->Release();
  EXPECT_EQ(VFW_E_NOT_FOUND, chain.filter->FindPin(L"Sidechain", &pin));
  PIN_INFO info;
  ASSERT_EQ(S_OK, chain.filter->Output().QueryPinInfo(&info));
  EXPECT_EQ(PINDIR_OUTPUT, info.dir);
  EXPECT_STREQ(L"Output", info.achName);
  EXPECT_EQ(static_cast<IBaseFilter*>(chain.filter), info.pFilter);
  // QueryPinInfo returns the filter with a reference added.
  info.pFilter->Release();
}

TEST(FilterStateTest, EventsGoToTheGraphTheFilterJoined) {
  CTestChain chain;
  // Without a graph there is nobody to take the event, and the caller is told so.
  EXPECT_EQ(E_NOTIMPL, chain.filter->NotifyEvent(EC_USER, 1, 2));
  IGraphBuilder* graph = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                   reinterpret_cast<void**>(&graph)));
  ASSERT_EQ(S_OK, graph->AddFilter(chain.filter, L"Fixture"));
  FILTER_INFO info;
  ASSERT_EQ(S_OK, chain.filter->QueryFilterInfo(&info));
  EXPECT_STREQ(L"Fixture", info.achName);
  EXPECT_NE(nullptr, info.pGraph);
  // QueryFilterInfo adds a reference to the graph, which would otherwise keep it alive after the
  // test.
  info.pGraph->Release();

  // Codes from EC_USER up are free for applications. Two different parameters show that they
  // arrive in the right order.
  EXPECT_EQ(S_OK, chain.filter->NotifyEvent(EC_USER + 7, 11, 22));
  IMediaEventEx* events = nullptr;
  ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)));
  long code = 0;
  LONG_PTR first = 0, second = 0;
  // Waits up to a second, since the graph may deliver the event from its queue a little later.
  ASSERT_EQ(S_OK, events->GetEvent(&code, &first, &second, 1000));
  EXPECT_EQ(EC_USER + 7, code);
  EXPECT_EQ(11, first);
  EXPECT_EQ(22, second);
  // Each event taken with GetEvent has to be paired with this call.
  events->FreeEventParams(code, first, second);
  events->Release();
  // The filter is taken out before the graph goes away, and must then have forgotten it; a pointer
  // kept here would dangle after the Release below.
  ASSERT_EQ(S_OK, graph->RemoveFilter(chain.filter));
  EXPECT_EQ(nullptr, chain.filter->GetFilterGraph());
  graph->Release();
}

}  // namespace
