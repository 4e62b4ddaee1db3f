// The rules text resource, kept in the Windows-1252 code page, as the box's UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class TRichEdit;

std::string Cp1252ToUtf8(std::span<const std::uint8_t> bytes);

// Replaces the box's content with the RCDATA resource "TXT".
void LoadRulesText(TRichEdit& box);
