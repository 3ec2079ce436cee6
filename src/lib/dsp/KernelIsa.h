#pragma once

// Marks a function compiled for AVX2 alone; called only when KernelIsa says so.
#if defined(__x86_64__)
#define PLX_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define PLX_TARGET_AVX2
#endif

namespace dsp
{

// Which instruction set the library's block kernels that have a wider version
// use. SSE2 until the engine's dispatch, which asks the processor, chooses AVX2
// on the thread that creates the plug-in, before any audio; read-only
// afterwards. Every version gives the same bits.
class KernelIsa
{
public:
	static void use_avx2(bool flag) { _avx2_flag = flag; }
	static bool is_avx2() { return _avx2_flag; }

private:
	static bool _avx2_flag;
};

}  // namespace dsp
