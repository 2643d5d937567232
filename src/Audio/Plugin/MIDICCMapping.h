#pragma once

#include "Audio/Plugin/IMIDICCSetting.h"

namespace Vexa::Audio::Plugin {

// How the host adapter applies CC settings. Both directions shape the value
// with the setting's response curve f (never its inverse):
//   in:  parameter = min + f(cc / 127) * (max - min)
//   out: cc = f(n) * 127 + 0.5, limited to 127 and truncated, with
//        n = (value - min) / (max - min) clamped to [0, 1] (0 when max = min).
// Nothing here allocates or locks, so the streaming thread may call it.

// Splits a short MIDI message; false unless the status is a control change
// (0xB0 to 0xBF). Channel 1 to 16 from the low nibble, controller and value
// masked to 7 bits.
bool DecodeCCMessage(unsigned int status, unsigned int data1, unsigned int data2, int& channel, int& number,
                     int& value);

// True when the setting is enabled and listens to this channel and controller.
bool MatchesCCMessage(const IMIDICCSetting& setting, int channel, int number);

// The parameter value for an incoming CC value (taken into 0..127 first).
float MapCCValueToParam(const IMIDICCSetting& setting, int ccValue);

// The CC value 0..127 that goes out for a parameter value.
int MapParamToCCValue(const IMIDICCSetting& setting, float value);

}  // namespace Vexa::Audio::Plugin
