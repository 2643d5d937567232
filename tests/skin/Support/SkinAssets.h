#pragma once

#include <filesystem>
#include <string>

#include "skin/Support/SkinFixtures.h"

namespace SkinTest {

// A file the build made for the skin tests (pictures, the test font), in
// the platform's path form.
inline std::string AssetPath(const std::string& name) {
  std::string path = std::string(VEXA_SKIN_TEST_ASSETS) + "/" + name;
#if defined(_WIN32)
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

// A private folder holding a copy of a fixture skin (tests/fixtures/skins/
// <fixture>) beside copies of the named built files, so the skin finds
// them by relative paths. Removed with the object.
class CAssetSkinFolder {
 public:
  explicit CAssetSkinFolder(const std::string& name)
      : m_path(std::filesystem::temp_directory_path() / ("vexa_skin_assets_" + name)) {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    std::filesystem::create_directories(m_path);
  }
  ~CAssetSkinFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  CAssetSkinFolder(const CAssetSkinFolder&) = delete;
  CAssetSkinFolder& operator=(const CAssetSkinFolder&) = delete;

  bool CopyAsset(const std::string& asset) {
    std::error_code error;
    std::filesystem::copy_file(AssetPath(asset), m_path / asset,
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
  }
  // The copied skin's path, or "" when the copy failed.
  std::string CopySkin(const std::string& fixture, const std::string& as = "skin.xml") {
    std::error_code error;
    std::filesystem::copy_file(NativeFixturePath(fixture), m_path / as,
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? std::string() : (m_path / as).string();
  }
  std::string Path(const std::string& file) const { return (m_path / file).string(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace SkinTest
