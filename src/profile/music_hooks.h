#pragma once

#include "profile/service_link.h"

// The sound manager plays or stops the music after the music setting changed.
class MusicHooks {
public:
    virtual ~MusicHooks() = default;
    virtual void UpdateMusic() = 0;
};

using MusicLink = ServiceLink<MusicHooks>;
