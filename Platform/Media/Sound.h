#pragma once
// The Sound Manager: sound channels that play sampled sounds, mono, from 'snd ' resources
// (format 1 or 2, with a standard or extended sampled-sound header: 8-bit offset-binary or
// 16-bit samples), and the system's alert sound.
//
// A channel plays the sounds given to it one after another, each at its own rate; what is
// still queued can be flushed and what is playing quieted. Playing follows the platform's
// one clock: a sound of half a second is playing until the clock has passed half a second
// after it started, and a synchronous play returns once the clock has got there. Samples
// are decoded when a sound is handed over, so a resource may be released or its file
// closed while its sound plays on.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {
class SoundChannel;
}
typedef qvplat::SoundChannel* SndChannelPtr;

// The bytes of a 'snd ' resource, big-endian as the resource stores them.
struct SndListResource;
typedef SndListResource* SndListPtr;
typedef SndListPtr* SndListHandle;

// Unsigned 16.16 fixed point: the sample rates of sampled-sound headers.
typedef UInt32 UnsignedFixed;

struct SndCommand {
    UInt16 cmd;
    SInt16 param1;
    long param2;  // an offset or a pointer, depending on the command
};

// Channel callbacks belong to commands that are not carried out here; none is ever called.
typedef void (*SndCallBackProcPtr)(SndChannelPtr chan, SndCommand* cmd);
typedef SndCallBackProcPtr SndCallBackUPP;

enum : OSErr {
    resProblem = -204,  // no sound to play: a null or empty handle
    badChannel = -205,  // not a channel made by SndNewChannel, or one already disposed of
    badFormat = -206,   // a damaged or unsupported 'snd ' resource: nothing of it is played
};

enum : SInt16 {
    sampledSynth = 5,
};

enum : long {
    initMono = 0x0080,
    initStereo = 0x00C0,
    initStereoMask = 0x00C0,
    initCompMask = 0xFF00,
};

enum : UInt16 {
    nullCmd = 0,
    quietCmd = 3,  // stops the sound playing now; what is queued behind it goes on
    flushCmd = 4,  // drops what is queued behind the sound playing now
    soundCmd = 80,
    bufferCmd = 81,
    dataOffsetFlag = 0x8000,  // param2 is an offset from the start of the resource
};

enum : UInt8 {
    stdSH = 0x00,
    extSH = 0xFF,
    cmpSH = 0xFE,
};

inline constexpr ResType soundListRsrc = 'snd ';

// A channel for sampled sound (synth 0 or sampledSynth), mono: paramErr for a null `chan`,
// a `*chan` that is not null (channels are always made here), another synthesizer, or a
// stereo or compressed `init`. Other initialisation bits are accepted and change nothing.
OSErr SndNewChannel(SndChannelPtr* chan, SInt16 synth, long init, SndCallBackUPP userRoutine);
// Queues the sounds of a 'snd ' resource behind what the channel plays; a synchronous play
// returns when they have ended. badChannel for a channel that is not one (null included),
// resProblem for a null or empty handle, badFormat for a damaged resource.
OSErr SndPlay(SndChannelPtr chan, SndListHandle sndHandle, Boolean async);
// Carries out nullCmd, quietCmd and flushCmd at once; paramErr for a null or other command.
OSErr SndDoImmediate(SndChannelPtr chan, const SndCommand* cmd);
// quietNow flushes and quiets the channel first; otherwise waits until what it plays ends.
OSErr SndDisposeChannel(SndChannelPtr chan, Boolean quietNow);

// Starts the alert sound, a short beep, and returns; the duration is ignored.
void SysBeep(SInt16 duration);
