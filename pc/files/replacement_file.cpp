#include "pc/files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pc {

namespace {

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Six letters or digits, different on every call, for a temporary's name.
std::string unique_suffix() {
  static std::atomic<std::uint64_t> calls{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t x =
      static_cast<std::uint64_t>(now.tv_nsec) ^ static_cast<std::uint64_t>(now.tv_sec) << 30 ^
      static_cast<std::uint64_t>(getpid()) << 40 ^ calls.fetch_add(1) * 0x9E3779B97F4A7C15u;
  // splitmix64's finish, so that neighbouring calls share no letters.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  x ^= x >> 31;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i, x /= 62) suffix += kLetters[x % 62];
  return suffix;
}

// A new file NAME.XXXXXX beside `path`, created with 0666 less the umask; -1 with errno.
int create_temporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path + "." + unique_suffix();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
  abandon();
}

bool ReplacementFile::open(const std::string& path, std::string& reason) {
  abandon();
  target_ = path;
  struct stat st {};
  bool in_place = false;
  mode_t permissions = 0;
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      reason = std::strerror(EISDIR);
      return false;
    }
    // A link, a device or a FIFO is written as it is: there is nothing beside it to swap.
    in_place = !S_ISREG(st.st_mode);
    // A regular file that cannot be written fails now, as opening it would.
    if (!in_place && access(path.c_str(), W_OK) != 0) {
      reason = std::strerror(errno);
      return false;
    }
    permissions = st.st_mode & 07777;
  } else if (errno == ENOENT) {
    // A new file: its folder must exist and take new files.
    if (access(folder_of(path).c_str(), W_OK | X_OK) != 0) {
      reason = std::strerror(errno);
      return false;
    }
  } else {
    reason = std::strerror(errno);
    return false;
  }
  if (!in_place) {
    fd_ = create_temporary(path, temporary_);
    if (fd_ >= 0) {
      if (permissions != 0) fchmod(fd_, permissions);
      return true;
    }
    temporary_.clear();
    // A writable file in a folder that takes no new files, or a name too long for a
    // suffix, can still be written as it stands.
    if (errno != EACCES && errno != EPERM && errno != ENAMETOOLONG) {
      reason = std::strerror(errno);
      return false;
    }
  }
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

bool ReplacementFile::open_new(const std::string& path, std::string& reason) {
  abandon();
  target_ = path;
  fd_ = create_temporary(path, temporary_);
  if (fd_ >= 0) return true;
  temporary_.clear();
  reason = std::strerror(errno);
  return false;
}

bool ReplacementFile::write(const void* bytes, std::size_t size) {
  if (error_ != 0 || fd_ < 0) return false;
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = ::write(fd_, at, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string ReplacementFile::write_failure() const {
  return error_ != 0 ? std::strerror(error_) : "";
}

bool ReplacementFile::flush_and_close(std::string& reason) {
  if (fd_ < 0) return true;
  int error = error_;
  // The temporary is on the disk before it takes the target's place.
  if (error == 0 && !temporary_.empty() && fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && errno != EINTR && error == 0) error = errno;
  fd_ = -1;
  if (error == 0) return true;
  reason = std::strerror(error);
  return false;
}

bool ReplacementFile::finish(std::string& reason) {
  if (!flush_and_close(reason)) {
    abandon();
    return false;
  }
  if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    reason = std::strerror(errno);
    abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

bool ReplacementFile::finish_as_new(const std::string& name, bool& taken, std::string& reason) {
  taken = false;
  if (temporary_.empty()) {
    reason = "no file under way";
    return false;
  }
  if (!flush_and_close(reason)) {
    abandon();
    return false;
  }
  const std::string folder = folder_of(target_);
  const std::string path =
      name.find('/') == std::string::npos && folder != "." ? folder + "/" + name : name;
  // link() takes the name only where nothing stands, and never follows a link there. A
  // file system without hard links may still rename without replacing.
  int linked = link(temporary_.c_str(), path.c_str());
#ifdef RENAME_NOREPLACE
  if (linked != 0 && (errno == EPERM || errno == EOPNOTSUPP))
    linked = renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
#endif
  if (linked != 0) {
    if (errno == EEXIST) {
      taken = true;
      return false;
    }
    reason = std::strerror(errno);
    abandon();
    return false;
  }
  unlink(temporary_.c_str());
  temporary_.clear();
  return true;
}

void ReplacementFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  error_ = 0;
}

bool replace_file(const std::string& path, const void* bytes, std::size_t size, std::string& reason,
                  bool& opened) {
  ReplacementFile file;
  opened = file.open(path, reason);
  if (!opened) return false;
  file.write(bytes, size);
  return file.finish(reason);
}

}  // namespace pc
