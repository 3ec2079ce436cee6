#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLX_ALLOC_WATCH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PLX_ALLOC_WATCH 1
#endif
#endif

#if defined(PLX_ALLOC_WATCH)
extern "C" int __sanitizer_install_malloc_and_free_hooks(
	void (*malloc_hook)(const volatile void* ptr, size_t size),
	void (*free_hook)(const volatile void* ptr));
#endif

namespace plx_test
{

// Counts the heap allocations the calling thread makes while the watch
// lives, for checks that audio-thread paths do not allocate. The sanitizer
// builds' allocator reports every allocation (new included); elsewhere
// is_available() is false and nothing is counted.
class AllocWatch
{
public:
	AllocWatch()
	{
		install();
		_nbr_alloc = 0;
		_on_flag = true;
	}
	~AllocWatch() { _on_flag = false; }
	AllocWatch(AllocWatch const&) = delete;
	AllocWatch& operator=(AllocWatch const&) = delete;

	long get_nbr_alloc() const { return _nbr_alloc; }

	static bool is_available()
	{
#if defined(PLX_ALLOC_WATCH)
		return true;
#else
		return false;
#endif
	}

private:
	static void install()
	{
#if defined(PLX_ALLOC_WATCH)
		static const int done = __sanitizer_install_malloc_and_free_hooks(&on_malloc, &on_free);
		(void) done;
#endif
	}
	static void on_malloc(const volatile void*, size_t)
	{
		if (_on_flag)
		{
			++_nbr_alloc;
		}
	}
	static void on_free(const volatile void*) {}

	static inline thread_local bool _on_flag = false;
	static inline thread_local long _nbr_alloc = 0;
};

}  // namespace plx_test
