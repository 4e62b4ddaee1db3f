// cardgen WIDTH HEIGHT PIXELS PACKED SHEET [DATA]
// Draws the 56 pictures of one card-image library, writes their pixel rows to PIXELS (the
// order of cardsets/cardindex.h), the same packed as the library carries them to PACKED
// (cardsets/unpack.h), a contact sheet to SHEET and, if asked for, the library as the
// browser build loads it to DATA (cardsets/vortdata.h).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cardsets/cardindex.h"
#include "cardsets/generator/back.h"
#include "cardsets/generator/face.h"
#include "cardsets/generator/layout.h"
#include "cardsets/generator/pack.h"
#include "cardsets/generator/picture.h"
#include "cardsets/generator/sheet.h"

namespace {

constexpr int sheetZoom = 2;

// Reverses vort_code_index: the faces lie thirteen to a suit, so index 27 gives suit 27 / 13 + 1 =
// 3 and value 27 % 13 + 2 = 3. Index 52 is the stock edge, and 53 to 55 are the backs 1 to 3.
Picture drawPicture(const CardLayout& layout, int index)
{
    CardCanvas canvas(layout);
    cairo_t* cr = canvas.context();
    if (index < VORT_FACES)
        drawFace(cr, layout, index / 13 + 1, index % 13 + 2);
    else if (index == VORT_FACES)
        drawStockEdge(cr, layout);
    else
        drawBack(cr, layout, index - VORT_FACES);
    return canvas.finish();
}

// The answer is the state of the whole stream, so a failed open or an earlier failed write also
// gives false.
bool writeBytes(std::ofstream& out, const std::vector<std::uint8_t>& bytes)
{
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writePixels(const std::string& path, const std::vector<Picture>& pictures)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The single results can be dropped because a stream's error state sticks: after one failed
    // write the later ones do nothing, and the return below still reports it.
    for (const Picture& picture : pictures)
        writeBytes(out, picture.bgr);
    return static_cast<bool>(out.flush());
}

bool writePacked(const std::string& path, const std::vector<Picture>& pictures)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return writeBytes(out, packLibrary(pictures)) && out.flush();
}

void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // Shifting gives the low byte first on every host: 258 becomes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool writeData(const std::string& path, const CardLayout& layout, const std::vector<Picture>& pictures)
{
    // Eight characters and two 32-bit numbers make the 16 bytes of VORT_DATA_HEADER;
    // vort_data_holkarte reads the width at byte 8 and the height at byte 12, so this order is
    // fixed.
    std::vector<std::uint8_t> header{'L', 'V', 'K', 'A', 'R', 'T', 'E', '1'};
    appendU32(header, static_cast<std::uint32_t>(layout.width));
    appendU32(header, static_cast<std::uint32_t>(layout.height));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return writeBytes(out, header) && writeBytes(out, packLibrary(pictures)) && out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: cardgen WIDTH HEIGHT PIXELS PACKED SHEET [DATA]\n");
        return 2;
    }
    // atoi turns text that is no number into 0, which then goes through the same lookup as any
    // other size.
    const CardLayout* layout = layoutFor(std::atoi(argv[1]), std::atoi(argv[2]));
    if (layout == nullptr) {
        std::fprintf(stderr, "cardgen: no layout for a card of %s x %s\n", argv[1], argv[2]);
        return 2;
    }
    // The packed data knows a picture only by its position, so the vector has to be filled in
    // index order.
    std::vector<Picture> pictures;
    for (int index = 0; index < VORT_PICTURES; ++index)
        pictures.push_back(drawPicture(*layout, index));
    if (!writePixels(argv[3], pictures)) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[3]);
        return 1;
    }
    if (!writePacked(argv[4], pictures)) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[4]);
        return 1;
    }
    if (!writeSheet(argv[5], pictures, sheetZoom)) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[5]);
        return 1;
    }
    if (argc == 7 && !writeData(argv[6], *layout, pictures)) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[6]);
        return 1;
    }
    return 0;
}
