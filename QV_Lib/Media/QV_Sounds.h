#pragma once
// One sound resource ('snd ') at a time on one channel of the Sound Manager: from the current
// resource chain, asynchronously, or from a resource file of a bundle, to its end. Starting a
// sound stops the one before it. All state is class-wide.

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Media/Sound.h"

class QV_Sounds {
public:
    // Forgets the channel and the sound.
    static void InitSounds();
    // Plays 'snd ' resource `id`: from the bundle's resource file `fileName`.rsrc (null
    // bundle: the main bundle), returning once it has ended, or without a file name from the
    // current resource chain, returning while it plays. The channel is made on first use; its
    // status when it cannot be. Otherwise the Sound Manager's status, 0 when the resource is
    // missing.
    static OSStatus PlaySound(int id, CFStringRef fileName, CFBundleRef bundle);
    // Cuts off the sound from the resource chain, if one is held, and releases it.
    static void StopSound();
    // Stops the sound and disposes of the channel at once: the disposal's status, or 0 when
    // there was no channel.
    static OSStatus ExitSounds();

private:
    static SndChannelPtr sSoundChannel;
    static Handle sSounds;
};
