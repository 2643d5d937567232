#pragma once

#include "CWavFile.h"

namespace VexaTest {

// A small WAV of frames frames whose samples cover the whole range of the
// format (8-bit: every byte value; 16-bit: both extremes; float: values past
// +-1 too), in a pattern that differs from frame to frame and channel to channel.
VexaHost::CWavFile MakeTestWav(WORD formatTag, WORD channels, DWORD sampleRate, WORD bits, DWORD frames);

}  // namespace VexaTest
