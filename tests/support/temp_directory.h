// A fresh directory per test, removed with everything in it afterwards, and small
// verbs for the files in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace zel::testing {

// Owns one directory on disk for the lifetime of the object, so paths taken from it are of no use
// after destruction. Its file methods take names relative to that directory, and they are const
// because only the files change, not path_.
class TempDirectory {
 public:
  TempDirectory() {
    // A name nobody has taken: create_directory reports whether it made it.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // A name already taken and a failed creation both lead to the next candidate; after 100 of
    // them the constructor gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate =
          base / ("zel-test-" + std::to_string(random() % 1000000000));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        path_ = candidate;
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary directory");
  }
  ~TempDirectory() {
    std::error_code ignored;
    // Read-only trees left by a test must still go.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time, while the other object still relied on
  // it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Only joins the path; the file need not exist.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps CR LF and NUL bytes exactly as given, and trunc replaces earlier content.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    // The buffer takes the file's size up front, which matches the bytes read because binary mode
    // translates no line ends.
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path_ / name)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace zel::testing
