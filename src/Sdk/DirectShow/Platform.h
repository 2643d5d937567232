#pragma once

// The platform headers the DirectShow layer builds on (mingw-w64's), included
// in one place and in an order that compiles.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <strmif.h>
#include <uuids.h>
#include <control.h>
#include <evcode.h>
#include <vfwmsgs.h>
// clang-format on
