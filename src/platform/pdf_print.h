#pragma once
// A print job as a PDF document: monospaced, one page per form feed, the
// job's width fitted across a US Letter page with half-inch margins. The
// distribution's DejaVu Sans Mono (fonts-dejavu-core) is embedded, so the
// frames and rules of code page 437 print as they show; without that font
// the PDF standard Courier is used and characters outside its Latin set
// print as their plain ASCII forms, as on a terminal without graphics.
// Each line carries its own text, blanks included, so a text reader
// (pdftotext -layout, a viewer's copy) gets the job's lines back as printed.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* PdfFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// utf8Job: the job as the printer layer collects it (UTF-8, LF ends a line,
// form feed a page). width: the job's line width in characters (80 or 132).
// fontFile: the monospaced TrueType font to embed; Courier when it cannot
// be read. Nothing when the PDF library failed.
std::optional<std::string> pdfOfJob(std::string_view utf8Job, int width, const std::string& fontFile = PdfFontFile);

}  // namespace platform
