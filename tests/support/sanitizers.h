// Which sanitizer instruments this build, for the tests whose limits its runtime cannot meet.
// gcc says so with __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__; clang before 17 only through
// __has_feature, which gcc 12 does not have.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QUELVAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELVAR_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define QUELVAR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUELVAR_THREAD_SANITIZER 1
#endif
#endif
