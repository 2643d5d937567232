// vxhost: runs a DirectShow filter over a WAV file in a graph of the system's
// filter graph manager and writes what comes out as a WAV file. Before the
// run it can load the filter's saved state, apply one of its presets, set
// its media parameters, as a host restoring a project would, and show the
// filter's property page (the editor) for a drag and a screenshot; after it,
// save the state.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "AudioLevels.h"
#include "CGraphRunner.h"
#include "CPageHost.h"
#include "CWavFile.h"
#include "CWavReader.h"
#include "FilterControl.h"
#include "HResultText.h"
#include "PngFile.h"
#include "Sdk/DMO/MediaParams.h"

namespace {

// The steps run in the order given here, whatever their order on the command line. Keep this text
// and the sequences in RunWithoutGraph and wmain in step.
const char kUsage[] =
    "usage: vxhost --clsid {CLASS-ID} --input IN.wav --output OUT.wav [options]\n"
    "       vxhost --clsid {CLASS-ID} --editor [options]\n"
    "  Builds file source -> WAVE parser -> the filter -> WAV sink (see --sink), runs\n"
    "  it to the end and exits 0; on failure prints what failed and exits 1 (2 for bad\n"
    "  arguments). With --editor and no --input, the filter is made alone and nothing\n"
    "  streams.\n"
    "options, applied in this order before the run:\n"
    "  --load-state FILE     load the filter's persist stream (IPersistStream) from FILE\n"
    "  --preset INDEX        apply the filter's built-in preset INDEX (IStaticFilterPreset)\n"
    "  --param INDEX=VALUE   set media parameter INDEX (IMediaParams::SetParam); repeatable\n"
    "  --editor              show the filter's property page in a window of vxhost's own\n"
    "                        (ISpecifyPropertyPages, IPropertyPage), then, after the\n"
    "                        steps below, apply it when dirty and close it; prints the\n"
    "                        page's size and statuses and the media parameters after it\n"
    "  --drag X,Y,DY         with --editor: press the left button at X,Y of the page,\n"
    "                        move DY pixels down (negative: up) and release\n"
    "  --screenshot FILE     with --editor: save the page's pixels (after --drag) as PNG\n"
    "and after it:\n"
    "  --save-state FILE     save the filter's persist stream to FILE\n"
    "others:\n"
    "  --source parser|file|auto  the system's WAVE parser (default) or vxhost's own\n"
    "                        source, which offers float as format tag 3 (the parser\n"
    "                        offers WAVE_FORMAT_EXTENSIBLE); auto: the own source for\n"
    "                        float files only\n"
    "  --sink wav|grabber    vxhost's own WAV sink (default), or the system's Sample\n"
    "                        Grabber (buffer callback) and Null Renderer: the output\n"
    "                        file is then written from what the grabber's callback got\n"
    "  --no-clock            run the graph without a reference clock (as fast as it goes)\n"
    "  --describe            print the filter's media parameters and presets before the run\n"
    "  --levels              print the peak levels of the input and the output\n"
    "  --timeout SECONDS     how long the stream may take (60)\n"
    "or, without a filter:\n"
    "  vxhost --write-tone FILE [--format pcm16|pcm8|float] [--rate HZ] [--seconds S]\n"
    "      writes a stereo test tone (440 Hz left, 660 Hz right, peak -6.02 dBFS)\n";

// Returns the status instead of exiting, so that a caller can write "return Usage(...)". A status
// of 1 is used for failures after the arguments were accepted.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "vxhost: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// The whole text must be consumed: 12 passes, 12x stops at the x and fails. Empty text needs its
// own test because end then points at the terminator, just as after a full parse. value is written
// even when the result is false.
bool ParseInt(const std::wstring& text, long& value) {
  wchar_t* end = nullptr;
  value = std::wcstol(text.c_str(), &end, 10);
  return !text.empty() && end && *end == 0;
}

// "INDEX=VALUE", the value read in the classic locale (the program's).
bool ParseParam(const std::wstring& text, DWORD& index, float& value) {
  // Splits at the first equals sign. 3=0.5 gives index 3 and value 0.5; 3=1=2 fails because wcstod
  // stops at the second sign. The outputs are set only after both halves have passed.
  const size_t equals = text.find(L'=');
  if (equals == std::wstring::npos) return false;
  long number = 0;
  if (!ParseInt(text.substr(0, equals), number) || number < 0) return false;
  const std::wstring valueText = text.substr(equals + 1);
  wchar_t* end = nullptr;
  const double parsed = std::wcstod(valueText.c_str(), &end);
  if (valueText.empty() || !end || *end != 0) return false;
  index = static_cast<DWORD>(number);
  value = static_cast<float>(parsed);
  return true;
}

// A file that cannot be opened counts as not float. The error is dropped here, and building the
// graph is left to deal with the same path.
bool IsFloatFile(const std::wstring& path) {
  VexaHost::CWavReader file;
  std::string error;
  return file.Open(path, error) &&
         VexaHost::SampleKind(file.Format(), file.FormatLength()) == WAVE_FORMAT_IEEE_FLOAT;
}

// An unreadable level is printed as unknown and does not change the exit status, since the run
// itself has already succeeded by then.
void PrintLevel(const char* what, const std::wstring& path) {
  double peak = 0;
  if (!VexaHost::PeakLevel(path, peak)) {
    std::printf("vxhost: %s peak: unknown\n", what);
    return;
  }
  std::printf("vxhost: %s peak: %s (%.6f of full scale)\n", what, VexaHost::DecibelText(peak).c_str(), peak);
}

// A stereo tone at half of full scale: 440 Hz left, 660 Hz right.
int WriteTone(const std::wstring& path, const std::wstring& format, DWORD rate, double seconds) {
  // These defaults stand for pcm16, which is why its branch below only rules out unknown names.
  WORD tag = WAVE_FORMAT_PCM, bits = 16;
  if (format == L"pcm8") {
    bits = 8;
  } else if (format == L"float") {
    tag = WAVE_FORMAT_IEEE_FLOAT;
    bits = 32;
  } else if (format != L"pcm16") {
    return Usage("--format is pcm16, pcm8 or float, not '" + VexaHost::Narrow(format) + "'");
  }
  if (rate < 1000 || rate > 384000) return Usage("--rate must lie between 1000 and 384000");
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(seconds > 0 && seconds <= 600)) return Usage("--seconds must lie between 0 and 600");
  VexaHost::CWavFile file(tag, 2, rate, bits);
  // The fraction of a frame is cut off: 0.5 seconds at 44100 Hz gives 22050 frames, and a duration
  // shorter than one frame gives none.
  const DWORD frames = static_cast<DWORD>(seconds * rate);
  std::vector<BYTE>& data = file.Data();
  const double pi = 3.14159265358979323846;
  for (DWORD i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      // The phase is computed afresh from the frame number, so rounding errors do not add up over
      // a long tone. Left comes before right in each frame.
      const double value = 0.5 * std::sin(2 * pi * (c == 0 ? 440.0 : 660.0) * i / rate);
      if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128. The peak of 0.5 * 127 = 63.5 rounds
        // to 64, so the values run from 64 to 192.
        data.push_back(static_cast<BYTE>(128 + static_cast<int>(std::lround(value * 127))));
      } else if (bits == 16) {
        // The peak of 0.5 * 32767 = 16383.5 rounds to 16384, or 0x4000, and is stored low byte
        // first as 00 40.
        const int16_t sample = static_cast<int16_t>(std::lround(value * 32767));
        data.push_back(static_cast<BYTE>(sample & 0xFF));
        data.push_back(static_cast<BYTE>((sample >> 8) & 0xFF));
      } else {
        const float sample = static_cast<float>(value);
        // The float's bytes are copied as they lie in memory, which on Windows is the
        // little-endian order a WAV file uses.
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&sample);
        data.insert(data.end(), bytes, bytes + 4);
      }
    }
  }
  std::string error;
  if (!file.Write(path, error)) {
    std::fprintf(stderr, "vxhost: %s\n", error.c_str());
    return 1;
  }
  std::printf("vxhost: wrote %s (%lu frames)\n", VexaHost::Narrow(path).c_str(),
              static_cast<unsigned long>(frames));
  return 0;
}

// "X,Y,DY" in pixels.
bool ParseDrag(const std::wstring& text, int& x, int& y, int& dy) {
  wchar_t* end = nullptr;
  const wchar_t* at = text.c_str();
  long values[3] = {};
  for (int i = 0; i < 3; ++i) {
    values[i] = std::wcstol(at, &end, 10);
    // The first two numbers must be followed by a comma and the third by the end of the text. A
    // position where no digits were read leaves end equal to at. "10,20,-5" passes; "10,20" and
    // "10,20,-5," do not.
    if (end == at || (i < 2 ? *end != L',' : *end != 0) || values[i] < -100000 || values[i] > 100000)
      return false;
    at = end + 1;
  }
  x = static_cast<int>(values[0]);
  y = static_cast<int>(values[1]);
  dy = static_cast<int>(values[2]);
  // A start point must not be negative, while dy may be, as that means upwards.
  return x >= 0 && y >= 0;
}

// One line per media parameter: "parameter INDEX = VALUE".
void PrintParams(IBaseFilter* filter) {
  VexaExt::DMO::IMediaParamInfo* info = nullptr;
  VexaExt::DMO::IMediaParams* params = nullptr;
  DWORD count = 0;
  // The && chain stops at the first refusal, so a filter without these interfaces prints nothing
  // and is not treated as an error. A pointer that was obtained before the refusal is still
  // released at the end.
  if (SUCCEEDED(filter->QueryInterface(VexaExt::DMO::IID_IMediaParamInfo, reinterpret_cast<void**>(&info))) &&
      SUCCEEDED(filter->QueryInterface(VexaExt::DMO::IID_IMediaParams, reinterpret_cast<void**>(&params))) &&
      SUCCEEDED(info->GetParamCount(&count))) {
    // The second bound limits the output however large a count the filter reports.
    for (DWORD i = 0; i < count && i < 1024; ++i) {
      VexaExt::DMO::MP_DATA value = 0;
      if (SUCCEEDED(params->GetParam(i, &value)))
        std::printf("vxhost: parameter %lu = %.6f\n", static_cast<unsigned long>(i),
                    static_cast<double>(value));
    }
  }
  if (info) info->Release();
  if (params) params->Release();
}

// What to do with the property page. RunEditor reads the drag and screenshot settings; show only
// tells wmain whether the page is wanted. An empty screenshot path means none is taken, and x, y
// and dy count only when drag is set.
struct SEditorSteps {
  bool show = false;
  bool drag = false;
  int x = 0, y = 0, dy = 0;
  std::wstring screenshot;
};

// The property page as a host shows it, on this thread: open, drag, screenshot, close.
HRESULT RunEditor(IBaseFilter* filter, const SEditorSteps& steps, std::string& error) {
  VexaHost::CPageHost page;
  HRESULT hr = page.Open(filter);
  if (SUCCEEDED(hr) && steps.drag) hr = page.Drag(steps.x, steps.y, steps.dy);
  // Captured after the drag, so that the picture shows its effect.
  if (SUCCEEDED(hr) && !steps.screenshot.empty()) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    hr = page.Capture(pixels, width, height);
    if (SUCCEEDED(hr)) {
      if (VexaHost::WritePngFile(steps.screenshot, pixels, width, height)) {
        std::printf("vxhost: wrote screenshot %s (%dx%d)\n", VexaHost::Narrow(steps.screenshot).c_str(),
                    width, height);
      } else {
        // This failure comes from the file and not from the page, so the message is made here and
        // the branch leaves before page.Error() could replace it.
        hr = E_FAIL;
        error = "cannot write the screenshot " + VexaHost::Narrow(steps.screenshot);
        page.Close();
        return hr;
      }
    }
  }
  if (FAILED(hr)) {
    // The message is copied before Close, so nothing that happens while closing can alter what is
    // reported.
    error = page.Error();
    page.Close();
    return hr;
  }
  // Closing can fail as well, and its result then decides the outcome of the whole step.
  hr = page.Close();
  if (FAILED(hr)) {
    error = page.Error();
    return hr;
  }
  // Printed after Close so that the values include what the page applied on closing.
  PrintParams(filter);
  return S_OK;
}

// The steps before and after the run on a filter made alone, without a graph.
int RunWithoutGraph(REFCLSID filterClass, const std::wstring& loadState, long preset,
                    const std::vector<std::pair<DWORD, float>>& params, const SEditorSteps& editor,
                    const std::wstring& saveState) {
  // Stays null when creation fails; the check before Release depends on that.
  IBaseFilter* filter = nullptr;
  std::string error;
  HRESULT hr = CoCreateInstance(filterClass, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&filter));
  if (FAILED(hr)) error = "creating the filter: " + VexaHost::HResultText(hr);
  // From here each step runs only if the ones before it succeeded, and error keeps the message of
  // the step that failed. Saved state comes first, then the preset, then single parameters, so
  // that the more specific setting has the last word.
  if (SUCCEEDED(hr) && !loadState.empty()) hr = VexaHost::LoadFilterState(filter, loadState, error);
  if (SUCCEEDED(hr) && preset >= 0) hr = VexaHost::ApplyStaticPreset(filter, static_cast<int>(preset), error);
  for (size_t i = 0; SUCCEEDED(hr) && i < params.size(); ++i)
    hr = VexaHost::SetMediaParam(filter, params[i].first, params[i].second, error);
  // The page is opened unconditionally, because wmain comes here only when --editor was given.
  if (SUCCEEDED(hr)) hr = RunEditor(filter, editor, error);
  if (SUCCEEDED(hr) && !saveState.empty()) hr = VexaHost::SaveFilterState(filter, saveState, error);
  if (filter) filter->Release();
  if (FAILED(hr)) {
    std::fprintf(stderr, "vxhost: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Reads all the options before acting on them, then takes one of three ways: write a test tone,
// work on a filter made alone, or build and run a graph. Bad arguments return 2 before COM is
// started. In the graph path a single HRESULT runs through the steps, and the first failure skips
// the rest.
int wmain(int argc, wchar_t** argv) {
  std::wstring classText, input, output, loadState, saveState, tone, toneFormat = L"pcm16";
  DWORD toneRate = 44100;
  double toneSeconds = 1.0;
  bool autoSource = false;
  std::vector<std::pair<DWORD, float>> params;
  // A negative value means no preset was asked for; the option itself refuses negative numbers, so
  // the two cannot be confused.
  long preset = -1;
  bool describe = false, levels = false;
  SEditorSteps editor;
  VexaHost::CGraphRunner::ESource source = VexaHost::CGraphRunner::ESource::kWaveParser;
  VexaHost::CGraphRunner::ESink sink = VexaHost::CGraphRunner::ESink::kWavSink;
  bool useClock = true;
  DWORD timeoutSeconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--help" || option == L"-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == L"--describe") {
      describe = true;
      continue;
    }
    if (option == L"--levels") {
      levels = true;
      continue;
    }
    if (option == L"--no-clock") {
      useClock = false;
      continue;
    }
    if (option == L"--editor") {
      editor.show = true;
      continue;
    }
    // The options without a value have been dealt with above, so whatever remains takes the next
    // argument, even if that begins with dashes. An unknown option at the very end is therefore
    // reported as needing a value.
    if (i + 1 >= argc) return Usage("option " + VexaHost::Narrow(option) + " needs a value");
    const std::wstring value = argv[++i];
    if (option == L"--clsid") {
      classText = value;
    } else if (option == L"--input") {
      input = value;
    } else if (option == L"--output") {
      output = value;
    } else if (option == L"--timeout") {
      timeoutSeconds = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
    } else if (option == L"--load-state") {
      loadState = value;
    } else if (option == L"--save-state") {
      saveState = value;
    } else if (option == L"--preset") {
      if (!ParseInt(value, preset) || preset < 0)
        return Usage("--preset needs an index, not '" + VexaHost::Narrow(value) + "'");
    } else if (option == L"--param") {
      DWORD index = 0;
      float parsed = 0;
      if (!ParseParam(value, index, parsed))
        return Usage("--param needs INDEX=VALUE, not '" + VexaHost::Narrow(value) + "'");
      // Repeated parameters are kept in command-line order and applied in that order, including
      // two for the same index.
      params.emplace_back(index, parsed);
    } else if (option == L"--drag") {
      if (!ParseDrag(value, editor.x, editor.y, editor.dy))
        return Usage("--drag needs X,Y,DY in pixels, not '" + VexaHost::Narrow(value) + "'");
      editor.drag = true;
    } else if (option == L"--screenshot") {
      editor.screenshot = value;
    } else if (option == L"--write-tone") {
      tone = value;
    } else if (option == L"--format") {
      toneFormat = value;
    } else if (option == L"--rate") {
      toneRate = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
    } else if (option == L"--seconds") {
      toneSeconds = std::wcstod(value.c_str(), nullptr);
    } else if (option == L"--source") {
      // With auto the parser is only a placeholder. The input file may be named later on the
      // command line, so the choice waits until the loop is done.
      autoSource = value == L"auto";
      if (value == L"parser" || autoSource)
        source = VexaHost::CGraphRunner::ESource::kWaveParser;
      else if (value == L"file")
        source = VexaHost::CGraphRunner::ESource::kOwnSource;
      else
        return Usage("--source is parser, file or auto, not '" + VexaHost::Narrow(value) + "'");
    } else if (option == L"--sink") {
      if (value == L"wav")
        sink = VexaHost::CGraphRunner::ESink::kWavSink;
      else if (value == L"grabber")
        sink = VexaHost::CGraphRunner::ESink::kGrabber;
      else
        return Usage("--sink is wav or grabber, not '" + VexaHost::Narrow(value) + "'");
    } else {
      return Usage("unknown option " + VexaHost::Narrow(option));
    }
  }
  // A tone needs neither a filter nor COM, so it is handled before the checks on the other
  // options.
  if (!tone.empty()) return WriteTone(tone, toneFormat, toneRate, toneSeconds);
  if ((editor.drag || !editor.screenshot.empty()) && !editor.show)
    return Usage("--drag and --screenshot need --editor");
  // Naming either file asks for a stream, and then both are required. With neither, --editor must
  // give the run something to do.
  const bool streams = !input.empty() || !output.empty();
  if (classText.empty() || (streams && (input.empty() || output.empty())) || (!streams && !editor.show))
    return Usage("--clsid, --input and --output are needed (or --clsid and --editor)");
  CLSID filterClass;
  if (FAILED(CLSIDFromString(classText.c_str(), &filterClass)))
    return Usage("'" + VexaHost::Narrow(classText) + "' is not a class identifier");
  if (!streams) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
      std::fprintf(stderr, "vxhost: cannot initialise COM\n");
      return 1;
    }
    const int status = RunWithoutGraph(filterClass, loadState, preset, params, editor, saveState);
    CoUninitialize();
    return status;
  }
  // wcstoul also answers 0 for text that is not a number, so such a timeout falls back to the
  // default as well.
  if (timeoutSeconds == 0) timeoutSeconds = 60;
  if (autoSource)
    source = IsFloatFile(input) ? VexaHost::CGraphRunner::ESource::kOwnSource
                                : VexaHost::CGraphRunner::ESource::kWaveParser;

  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
    std::fprintf(stderr, "vxhost: cannot initialise COM\n");
    return 1;
  }
  // The block below ends the graph's life before CoUninitialize, so that its destructor runs while
  // COM is still available.
  int status = 0;
  {
    VexaHost::CGraphRunner graph;
    graph.SetSource(source);
    graph.SetSink(sink);
    graph.SetClock(useClock);
    std::string error;
    HRESULT hr = graph.Build(input, filterClass, output);
    if (FAILED(hr)) {
      error = graph.Error();
      // The hint is added only when all three signs agree: the system's parser, a float input and
      // a failure at that connection. The last is recognised by the wording of the graph's
      // message, so changing that wording would silently drop the hint.
      if (source == VexaHost::CGraphRunner::ESource::kWaveParser && IsFloatFile(input) &&
          error.find("WAVE parser to the filter") != std::string::npos)
        error +=
            " (the WAVE parser offers float as WAVE_FORMAT_EXTENSIBLE; --source file offers format tag 3)";
    }
    // The filter exists only once Build has succeeded. It is set up before the stream starts, in
    // the same order as in RunWithoutGraph.
    if (SUCCEEDED(hr) && !loadState.empty()) hr = VexaHost::LoadFilterState(graph.Filter(), loadState, error);
    if (SUCCEEDED(hr) && preset >= 0)
      hr = VexaHost::ApplyStaticPreset(graph.Filter(), static_cast<int>(preset), error);
    for (size_t i = 0; SUCCEEDED(hr) && i < params.size(); ++i)
      hr = VexaHost::SetMediaParam(graph.Filter(), params[i].first, params[i].second, error);
    if (SUCCEEDED(hr) && editor.show) hr = RunEditor(graph.Filter(), editor, error);
    // Described after the other steps, so the listing shows the values the run will start with.
    if (SUCCEEDED(hr) && describe) {
      std::string text;
      hr = VexaHost::DescribeFilter(graph.Filter(), text, error);
      if (SUCCEEDED(hr)) std::fputs(text.c_str(), stdout);
    }
    if (SUCCEEDED(hr)) {
      // The limit is passed in milliseconds: 60 becomes 60000. Both calls report through the
      // graph's own message, which is fetched once for the two.
      hr = graph.RunToEnd(timeoutSeconds * 1000);
      if (SUCCEEDED(hr)) hr = graph.Stop();
      if (FAILED(hr)) error = graph.Error();
    }
    // Saved after the stop, so the state includes what streaming may have changed.
    if (SUCCEEDED(hr) && !saveState.empty()) hr = VexaHost::SaveFilterState(graph.Filter(), saveState, error);
    if (FAILED(hr)) {
      std::fprintf(stderr, "vxhost: %s\n", error.c_str());
      status = 1;
    } else {
      std::printf("vxhost: wrote %s (%llu bytes of audio)\n", VexaHost::Narrow(output).c_str(),
                  static_cast<unsigned long long>(graph.BytesWritten()));
      // Both peaks are measured from the files on disk, not from the graph.
      if (levels) {
        PrintLevel("input", input);
        PrintLevel("output", output);
      }
    }
  }
  CoUninitialize();
  return status;
}
