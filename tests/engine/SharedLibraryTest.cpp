#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/platform/SharedLibrary.h"

namespace {

struct LibcFunctions {
  FW_LIBRARY_FUNCTION(strlen)
};
void BindLibc(fw::SharedLibrary& library, LibcFunctions& functions) { FW_BIND_LIBRARY_FUNCTION(strlen) }

// A function the C library does not have.
struct MissingFunctions {
  size_t (*frostwake_no_such_function)(const char*) = nullptr;
};
void BindMissing(fw::SharedLibrary& library,
                 MissingFunctions& functions){FW_BIND_LIBRARY_FUNCTION(frostwake_no_such_function)}

TEST(SharedLibraryTest, GivesTheLibrarysFunctions) {
  fw::LazyLibrary<LibcFunctions> libc("libc.so.6", BindLibc);
  std::string error;
  const LibcFunctions* functions = libc.Get(&error);
  ASSERT_NE(functions, nullptr) << error;
  EXPECT_EQ(functions->strlen("frost"), 5u);
  EXPECT_EQ(libc.Get(), functions);
}

TEST(SharedLibraryTest, NamesTheLibraryItCannotLoad) {
  fw::LazyLibrary<LibcFunctions> missing("libfrostwake-missing.so.1", BindLibc);
  std::string error;
  EXPECT_EQ(missing.Get(&error), nullptr);
  EXPECT_EQ(error.rfind("cannot load libfrostwake-missing.so.1: ", 0), 0u) << error;
  // Asked again it tries again and says so again.
  error.clear();
  EXPECT_EQ(missing.Get(&error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(SharedLibraryTest, NamesAMissingFunction) {
  fw::LazyLibrary<MissingFunctions> libc("libc.so.6", BindMissing);
  std::string error;
  EXPECT_EQ(libc.Get(&error), nullptr);
  EXPECT_EQ(error, "libc.so.6 has no frostwake_no_such_function");
}

TEST(SharedLibraryTest, IfLoadedFindsOnlyWhatTheProcessHolds) {
  // The C library is always there.
  fw::LazyLibrary<LibcFunctions> libc("libc.so.6", BindLibc);
  ASSERT_NE(libc.IfLoaded(), nullptr);
  EXPECT_EQ(libc.IfLoaded()->strlen("ice"), 3u);

  // libcurl is installed but nothing in this suite opens it: asking must not load it, and after a
  // Get it is there.
  // A build that links the lazily opened libraries normally has libcurl loaded from the start.
  if (::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr) GTEST_SKIP() << "libcurl is linked into this build";
  struct CurlVersion {
    const char* (*curl_version)() = nullptr;
  };
  fw::LazyLibrary<CurlVersion> curl("libcurl.so.4", [](fw::SharedLibrary& library, CurlVersion& functions) {
    FW_BIND_LIBRARY_FUNCTION(curl_version)
  });
  EXPECT_EQ(curl.IfLoaded(), nullptr);
  EXPECT_EQ(::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr);
  std::string error;
  const CurlVersion* functions = curl.Get(&error);
  ASSERT_NE(functions, nullptr) << error;
  EXPECT_EQ(std::strncmp(functions->curl_version(), "libcurl/", 8), 0);
  EXPECT_EQ(curl.IfLoaded(), functions);
}

}  // namespace
