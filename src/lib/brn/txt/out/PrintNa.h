#pragma once

#include "brn/txt/out/PrintInterface.h"

namespace brn::txt::out
{

// Formatter that writes into a caller-owned buffer of capacity + 1 bytes and
// cuts the text at the capacity; get_string_len() still gives the full length.
// The buffer is terminated after each completed text or appended piece.
class PrintNa : public PrintInterface
{
public:
	PrintNa(char* buf_ptr, long capacity);
	~PrintNa() override = default;

	void print_begin() override;
	void print_char(char c) override;
	void print_end() override;

private:
	void do_reset() override;
	bool do_is_truncated() const override;
	long do_get_string_len() const override;

	char* _buf_ptr;
	long _capacity;
	long _pos = 0;
};

}  // namespace brn::txt::out
