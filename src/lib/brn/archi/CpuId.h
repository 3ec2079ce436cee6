#pragma once

namespace brn::archi
{

// Vector instruction sets of the processor, asked once while the program loads.
// Filled before any other thread exists, read-only afterwards.
class CpuId
{
public:
	// Answers a named processor-feature key ("hw.optional.sse2"): 0 and the value
	// on success, non-zero when the key is unknown.
	typedef int (*QueryFnc)(char const* key, int& val);

	CpuId();
	explicit CpuId(QueryFnc query);
	~CpuId() {}

	// The system's answer for a feature key, from the compiler's CPU-feature builtins.
	static int query_system(char const* key, int& val);

	static CpuId _instance;

	bool _sse2_flag = false;
	bool _sse3_flag = false;
	bool _avx2_flag = false;

private:
	void fill(QueryFnc query);
};

}  // namespace brn::archi
