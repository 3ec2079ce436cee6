#include "fuzz/Targets.h"

#include "elevox/RequestReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace plx_fuzz
{

namespace
{

using elevox::RequestReader;

// The same stream cut by a plain reference: fields end at NUL, an empty
// field ends a request, the first MAX_FIELDS fields of each are kept.
// end_arr: where each request ends, past its last byte.
std::vector<std::vector<std::string>> reference_requests(uint8_t const* data_ptr, size_t len, std::vector<size_t>& end_arr)
{
	std::vector<std::vector<std::string>> requests;
	std::vector<std::string> fields;
	std::string cur;
	for (size_t k = 0; k < len; ++k)
	{
		if (data_ptr [k] != 0)
		{
			cur += char(data_ptr [k]);
			continue;
		}
		if (cur.empty())
		{
			requests.push_back(fields);
			fields.clear();
			end_arr.push_back(k + 1);
		}
		else if (fields.size() < size_t(RequestReader::MAX_FIELDS))
		{
			fields.push_back(cur);
		}
		cur.clear();
	}
	return requests;
}

// Input: the bytes the helper reads from its parent, delivered in pieces
// whose sizes the first byte picks. Every whole request comes out with its
// fields as the reference cuts them; the reader never reads or writes past
// its buffer, and only a request longer than the buffer breaks the stream.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len < 1)
	{
		return;
	}
	const size_t piece = 1 + data_ptr [0] % 64;
	data_ptr += 1;
	len -= 1;
	std::vector<size_t> end_arr;
	const auto want = reference_requests(data_ptr, len, end_arr);

	RequestReader reader;
	std::vector<std::vector<std::string>> got;
	size_t pos = 0;
	bool broken_flag = false;
	while (! broken_flag)
	{
		char const* field_arr [RequestReader::MAX_FIELDS] = {};
		int nbr = 0;
		const RequestReader::Result res = reader.next(field_arr, nbr);
		if (res == RequestReader::Result_REQUEST)
		{
			require(nbr >= 0 && nbr <= RequestReader::MAX_FIELDS, "elevox request: field count in bounds");
			got.emplace_back(field_arr, field_arr + nbr);
			continue;
		}
		if (res == RequestReader::Result_BROKEN)
		{
			broken_flag = true;
			break;
		}
		if (pos >= len)
		{
			break;
		}
		size_t space = 0;
		char* const dst_ptr = reader.use_space(space);
		require(space > 0, "elevox request: room to read while not broken");
		const size_t nbr_bytes = std::min({ space, piece, len - pos });
		std::memcpy(dst_ptr, data_ptr + pos, nbr_bytes);
		reader.commit(nbr_bytes);
		pos += nbr_bytes;
	}
	require(got.size() <= want.size(), "elevox request: no request made up");
	for (size_t k = 0; k < got.size(); ++k)
	{
		require(got [k] == want [k], "elevox request: fields as the reference cuts them");
	}
	if (! broken_flag)
	{
		require(got.size() == want.size(), "elevox request: every whole request read");
	}
	else
	{
		// Broken only by a stretch without a request end that fills the buffer.
		const size_t start = got.empty() ? 0 : end_arr [got.size() - 1];
		const size_t next_end = (got.size() < end_arr.size()) ? end_arr [got.size()] : len + 1;
		require(next_end - start > RequestReader::MAX_REQUEST_LEN, "elevox request: broken only by a long request");
	}
}

Bytes make(uint8_t piece, std::string const& stream)
{
	Bytes b { piece };
	b.insert(b.end(), stream.begin(), stream.end());
	return b;
}

// Requests as the installer writes them.
std::vector<Bytes> make_seeds()
{
	using namespace std::string_literals;
	return {
		make(0, "mkdir\0/home/u/.vst/Brantel\0\0"s),
		make(7, "move\0/a/to\0/a/from\0\0chmod\0/a/to\0resource\0\0"s),
		make(63, "remove\0/a/x\0\0\0"s),
		make(3, "a\0b\0c\0d\0e\0f\0g\0h\0i\0j\0\0"s),
		make(1, std::string(RequestReader::MAX_REQUEST_LEN + 4, 'x')),
	};
}

}  // namespace

Target const elevox_request { "elevox_request", &run, &make_seeds };

}  // namespace plx_fuzz
