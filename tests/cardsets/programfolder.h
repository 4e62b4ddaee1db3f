// A program folder of its own with the three card-library files in chosen states.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/cardlibrary.h"
#include "tests/support/scratchfolder.h"

// What can stand in place of a library file: nothing, the build's own library, a text file, a
// directory, or one of the purpose-built faulty libraries.
enum class Datei { fehlt, gut, keineBibliothek, ohneHolkarte, abbrechend, ordner, ohneBilder, abstuerzend, unlesbar };

// Owns a scratch folder for its lifetime and removes it with its contents at the end.
class ProgramFolder {
public:
    explicit ProgramFolder(std::array<Datei, 3> states)
    {
        folder_ = MakeScratchFolder("lv-cardsets-");
        for (std::size_t i = 0; i < states.size(); ++i)
            place(folder_ / DS[i], i, states[i]);
    }
    ~ProgramFolder() { std::filesystem::remove_all(folder_); }
    // A copy would share the folder, and the first of the two to go would delete it under the
    // other.
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Ends in a slash, so a file name can be appended directly.
    std::string pfd() const { return folder_.string() + "/"; }
    std::string file(std::size_t i) const { return (folder_ / DS[i]).string(); }
    // Places file i, which is missing, in the state.
    void put(std::size_t i, Datei state) { place(folder_ / DS[i], i, state); }

private:
    // copy_file without options throws if the target exists, hence the need for a free place. The
    // index matters only for gut, which copies the build's library of the same name.
    static void place(const std::filesystem::path& target, std::size_t i, Datei state)
    {
        const std::filesystem::path binFolder = LV_BINARY_DIR "/bin";
        switch (state) {
        case Datei::fehlt: break;
        case Datei::gut: std::filesystem::copy_file(binFolder / DS[i], target); break;
        case Datei::keineBibliothek: std::ofstream(target) << "no library in here\n"; break;
        case Datei::ohneHolkarte: std::filesystem::copy_file(LV_OHNE_HOLKARTE, target); break;
        case Datei::abbrechend: std::filesystem::copy_file(LV_ABBRECHEND, target); break;
        case Datei::ordner: std::filesystem::create_directory(target); break;
        case Datei::ohneBilder: std::filesystem::copy_file(LV_LEER, target); break;
#ifdef LV_ABSTUERZEND
        case Datei::abstuerzend: std::filesystem::copy_file(LV_ABSTUERZEND, target); break;
        case Datei::unlesbar: std::filesystem::copy_file(LV_UNLESBAR, target); break;
#else
        // In such a build these two states leave no file, just like fehlt.
        case Datei::abstuerzend:
        case Datei::unlesbar: break; // built where the tries run holkarte only
#endif
        }
    }

    std::filesystem::path folder_;
};
