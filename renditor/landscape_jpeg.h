// The window's photograph, built into the program as JPEG data.
#pragma once

#include <span>

std::span<const unsigned char> LandscapeJpeg();
