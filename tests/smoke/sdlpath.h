// The two ways the SDL backend runs on X11: the fast path, on an SDL its workarounds were
// checked on, and the plain SDL path, which every other version takes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/backend/sdl/sdlbackend.h"

enum class TSDLPath { Fast, Plain };

// The SDL a backend is told it runs on: the one linked for the fast path, one never checked
// for the plain path.
inline TSDLVersion VersionFor(TSDLPath path)
{
    return path == TSDLPath::Fast ? LinkedSDLVersion() : TSDLVersion{2, 99, 0};
}

inline std::unique_ptr<TSDLBackend> MakeSDLBackend(TSDLPath path)
{
    return std::make_unique<TSDLBackend>(TSize{}, VersionFor(path));
}

inline void PrintTo(TSDLPath path, std::ostream* out) { *out << (path == TSDLPath::Fast ? "fast path" : "plain path"); }

inline std::string PathName(const testing::TestParamInfo<TSDLPath>& info)
{
    return info.param == TSDLPath::Fast ? "FastPath" : "PlainPath";
}

// Skips a fast-path case on an SDL the fast path does not run on.
#define LV_SKIP_UNLESS_PATH_RUNS(backend, path)                                                           \
    if ((path) == TSDLPath::Fast && !(backend).UsesX11FastPath()) {                                       \
        GTEST_SKIP() << "the fast path does not run on this SDL";                                          \
    }
