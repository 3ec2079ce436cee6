#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace plx_fuzz
{

typedef std::vector<uint8_t> Bytes;

// One reader of outside input, as the fuzzers and the mutation cases of the
// normal suite drive it: run() feeds it any bytes and checks what must hold
// whatever they are; make_seeds() gives valid inputs, made by the project's
// own writers, to start from.
struct Target
{
	char const* name;
	void (*run)(uint8_t const* data_ptr, size_t len);
	std::vector<Bytes> (*make_seeds)();
};

// A property that must hold broke: by default the message goes to stderr and
// the program aborts, which libFuzzer reports with the input. The test suite
// installs a handler that throws CheckFailed instead.
class CheckFailed : public std::runtime_error
{
public:
	using std::runtime_error::runtime_error;
};

typedef void (*FailHandler)(char const* what_0);
void set_fail_handler(FailHandler handler);
void require(bool cond_flag, char const* what_0);

Bytes to_bytes(void const* data_ptr, size_t len);
Bytes to_bytes(char const* txt_0);

}  // namespace plx_fuzz
