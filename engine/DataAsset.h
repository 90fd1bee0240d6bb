#pragma once
// A data asset: tuning authored as a JSON file under assets/, loaded once by
// Resources::Load<T>(path) and shared for the run. The initial values of its
// fields are the editor defaults; they stay when the file is missing or malformed.
#include <string>

namespace engine {

class DataAssetReader;

class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The asset's file name without folder and extension ("TotalCoins").
    const std::string& name() const { return name_; }
    // The path it was loaded by ("Variables/TotalCoins"); empty for one made in code.
    const std::string& assetPath() const { return path_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Reads the authored fields; see DataAssetReader.
    virtual void Read(DataAssetReader& /*reader*/) {}

private:
    friend class Resources;
    std::string name_;
    std::string path_;
};

}  // namespace engine
