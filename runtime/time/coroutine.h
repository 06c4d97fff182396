#pragma once
// The coroutine handles from whichever header the C++ library has: <coroutine>, or the
// <experimental/coroutine> of older libc++ (the browser build's), where the same types live in
// std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rt::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace rt::coro
#else
#include <experimental/coroutine>
namespace rt::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rt::coro
#endif
