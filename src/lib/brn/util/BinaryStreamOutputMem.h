#pragma once

#include "brn/util/BinaryStreamOutputBase.h"

#include <cstddef>
#include <vector>

namespace brn::util
{

// Writes onto a byte block the caller owns, of a fixed capacity. Bytes that
// would land past the capacity are dropped (kept aside, never written to the
// block) and mark the writer as overflowed, so a writer sized from a wrong
// count cannot corrupt memory and the caller can tell.
class BinaryStreamOutputMem : public BinaryStreamOutputBase
{
public:
	BinaryStreamOutputMem(unsigned char* dst_ptr, size_t capacity);
	~BinaryStreamOutputMem() override = default;

	BinaryStreamOutputMem(BinaryStreamOutputMem const&) = delete;
	BinaryStreamOutputMem& operator=(BinaryStreamOutputMem const&) = delete;

	bool is_overflowed() const { return _overflow_flag; }

protected:
	unsigned char const* do_data() const override { return _dst_ptr; }
	size_t do_size() const override { return _size; }
	bool do_empty() const override { return _size == 0; }
	void do_clear() override;
	unsigned char* do_use_append_block(size_t len) override;
	unsigned char* do_use_block_at(size_t pos, size_t len) override;
	void do_write(unsigned char const* src_ptr, size_t len) override;
	void do_write_front(unsigned char const* src_ptr, size_t len) override;

private:
	unsigned char* use_spill(size_t len);

	unsigned char* _dst_ptr;
	size_t _capacity;
	size_t _size = 0;
	bool _overflow_flag = false;
	std::vector<unsigned char> _spill;
};

}  // namespace brn::util
