#pragma once
// An assets folder like the committed one but lacking one file: every entry is a
// link into the source tree's assets/, except the folder on the way to the
// missing file, which is rebuilt one level down. For the paths where a
// committed asset is absent.
#include <filesystem>

inline std::filesystem::path AssetsWithout(const std::filesystem::path& into, const std::filesystem::path& missing) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(ORBCHAIN_SOURCE_DIR) / "assets";
    fs::create_directories(into);
    const fs::path folder = missing.parent_path();
    for (const auto& e : fs::directory_iterator(source))
        if (e.path().filename() != folder) fs::create_directory_symlink(e.path(), into / e.path().filename());
    fs::create_directories(into / folder);
    for (const auto& e : fs::directory_iterator(source / folder))
        if (e.path().filename() != missing.filename()) fs::create_symlink(e.path(), into / folder / e.path().filename());
    return into;
}
