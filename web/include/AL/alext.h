// The one OpenAL extension the audio backend asks for (pausing the device),
// for emscripten's OpenAL, which ships no extension header and has no such
// extension: the backend then finds it absent and goes on without it.
#pragma once

#include <AL/alc.h>

typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice* device);
