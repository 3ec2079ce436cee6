/*
 * Implements the storage hooks of the binary output base class over a vector, so tests can inspect
 * the written bytes directly. Pointers it returns hold only until the next call that changes the
 * vector's size.
 */
#pragma once

#include "brn/util/BinaryStreamOutputBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace plx_test
{

// A growing byte vector: the simplest concrete binary writer.
class VectorWriter : public brn::util::BinaryStreamOutputBase
{
public:
	std::vector<unsigned char> _bytes;

protected:
	unsigned char const* do_data() const override { return _bytes.data(); }
	size_t do_size() const override { return _bytes.size(); }
	bool do_empty() const override { return _bytes.empty(); }
	void do_clear() override { _bytes.clear(); }
	unsigned char* do_use_append_block(size_t len) override
	{
		_bytes.resize(_bytes.size() + len);
		// The address is taken after the resize, which may have moved the storage. The new bytes
		// are zero until the caller fills them.
		return _bytes.data() + _bytes.size() - len;
	}
	unsigned char* do_use_block_at(size_t pos, size_t len) override
	{
		EXPECT_LE(pos + len, _bytes.size());
		return _bytes.data() + pos;
	}
	void do_write(unsigned char const* src_ptr, size_t len) override
	{
		_bytes.insert(_bytes.end(), src_ptr, src_ptr + len);
	}
	void do_write_front(unsigned char const* src_ptr, size_t len) override
	{
		// Shifts all the bytes already written, so earlier positions move up by len.
		_bytes.insert(_bytes.begin(), src_ptr, src_ptr + len);
	}
};

}  // namespace plx_test
