/*
 * Holds a program's name, flags and a reference-counted block of values and extra bytes, and
 * converts them to and from a big-endian record. Slots may point at the same block, so code that
 * changes one first makes sure no other slot is reading it. A record is a header, the name, the
 * values and then the extra bytes. Reading runs check_record over the whole layout before it
 * touches the slot, so a refused record leaves the slot unchanged.
 */
#include "mppi/host/ProgramSlot.h"

#include "basic/Err.h"
#include "basic/str_fnc.h"
#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputMem.h"
#include "mppi/params/NormalizedParamInterface.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace mppi
{

namespace
{

// The fields of a record header, as the reader takes them.
struct RecordHeader
{
	int _flags = 0;
	short _name_len = 0;
	short _nbr_param = 0;
	int _nbr_extra_bytes = 0;
};

// Takes the fields in the order write_to_memory puts them: 32-bit flags, 16-bit name length,
// 16-bit value count, 32-bit extra byte count. Stops at the first failing read, and the fields
// after it keep their 0.
int read_header(brn::util::BinaryStreamInput& in, RecordHeader& hdr)
{
	int ret = in.read(hdr._flags, nullptr);
	if (ret == 0) { ret = in.read(hdr._name_len, nullptr); }
	if (ret == 0) { ret = in.read(hdr._nbr_param, nullptr); }
	if (ret == 0) { ret = in.read(hdr._nbr_extra_bytes, nullptr); }
	return ret;
}

// A big-endian float of the record, as the stream reads it.
float read_be_float(const unsigned char* p)
{
	// Each byte is widened to unsigned before its shift, since a large first byte shifted by 24
	// would not fit a signed int. The bytes 3F 00 00 00 give 0x3F000000, which is 0.5f.
	const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
	float val = 0;
	std::memcpy(&val, &u, sizeof(val));
	return val;
}

}  // namespace

// Starts on the common empty block, so a new slot allocates no block of its own until it needs
// one.
ProgramSlot::ProgramSlot()
:	_data_sptr(use_empty_data())
,	_name()
{
	set_name("Default");
}

// Copies the block itself, unlike share(), so later changes to either slot stay invisible to the
// other.
ProgramSlot::ProgramSlot(ProgramSlot const& other)
:	basic::SerializableInterface(other)
,	_data_sptr(std::make_shared<Data>(*other._data_sptr))
,	_flags(other._flags)
{
	std::memcpy(_name, other._name, sizeof(_name));
}

ProgramSlot::ProgramSlot(ProgramSlot&& other) noexcept
:	basic::SerializableInterface(other)
,	_data_sptr(std::exchange(other._data_sptr, use_empty_data()))
,	_flags(other._flags)
{
	std::memcpy(_name, other._name, sizeof(_name));
}

ProgramSlot& ProgramSlot::operator=(ProgramSlot const& other)
{
	if (this != &other)
	{
		// Other slots still read this block: take a new one and leave theirs alone. A block used
		// only here is filled in place instead, which reuses the capacity its arrays already have.
		if (_data_sptr.use_count() != 1)
		{
			_data_sptr = std::make_shared<Data>(*other._data_sptr);
		}
		else if (_data_sptr != other._data_sptr)
		{
			_data_sptr->_param_arr = other._data_sptr->_param_arr;
			_data_sptr->_extra_byte_arr = other._data_sptr->_extra_byte_arr;
		}
		std::memcpy(_name, other._name, sizeof(_name));
	}
	return *this;
}

// Both slots point at one block afterwards and no values are copied. This relies on every writer
// checking the reference count before it changes the block.
void ProgramSlot::share(ProgramSlot const& other)
{
	if (this != &other)
	{
		_data_sptr = other._data_sptr;
		std::memcpy(_name, other._name, sizeof(_name));
	}
}

bool ProgramSlot::has_same_data(ProgramSlot const& other) const
{
	// Compares up to the terminator only, so leftover bytes behind a shorter name make no
	// difference.
	if (std::strncmp(_name, other._name, NAME_LEN) != 0)
	{
		return false;
	}
	if (shares_with(other))
	{
		return true;
	}
	Data const& a = *_data_sptr;
	Data const& b = *other._data_sptr;
	// Sizes are compared first, so that memcmp stays inside both arrays. The values are compared
	// as bits: 0.0f and -0.0f count as different, and a NaN equals one with the same bits.
	return a._param_arr.size() == b._param_arr.size()
	    && a._extra_byte_arr == b._extra_byte_arr
	    && (a._param_arr.empty()
	        || std::memcmp(a._param_arr.data(), b._param_arr.data(), a._param_arr.size() * sizeof(float)) == 0);
}

ProgramSlot::DataSPtr const& ProgramSlot::use_empty_data()
{
	// The static keeps a reference of its own, so a slot on this block sees a count of at least 2.
	// That makes operator= and read_from_memory replace the block and never fill it.
	static const DataSPtr empty_sptr = std::make_shared<Data>();
	return empty_sptr;
}

void ProgramSlot::set_name(const char* name_0)
{
	basic::strncpy_0(_name, name_0, NAME_LEN);
}

void ProgramSlot::set_name(std::string const& name)
{
	set_name(name.c_str());
}

void ProgramSlot::set_nbr_param(int nbr_param)
{
	// Growing keeps the old values and appends 0.0f. It can move the array, so pointers into it
	// taken earlier must not be used again.
	use_own_data()._param_arr.resize(size_t(nbr_param), 0.0f);
}

void ProgramSlot::reserve_nbr_param(long nbr_param)
{
	use_own_data()._param_arr.reserve(size_t(nbr_param));
}

void ProgramSlot::set_extra_byte_size(long nbr_bytes)
{
	use_own_data()._extra_byte_arr.resize(size_t(nbr_bytes), 0);
}

void ProgramSlot::reserve_extra_byte_size(long nbr_bytes)
{
	use_own_data()._extra_byte_arr.reserve(size_t(nbr_bytes));
}

long ProgramSlot::get_object_size() const
{
	return get_object_size_from_param(get_nbr_param(), get_extra_byte_size());
}

long ProgramSlot::get_object_size_from_param(long nbr_param, long nbr_extra_bytes)
{
	// Four bytes for each value: 100 values and 20 extra bytes come to 420 on top of
	// MIN_RECORD_SIZE.
	return nbr_extra_bytes + nbr_param * 4 + MIN_RECORD_SIZE;
}

// dst needs room for get_object_size() bytes. Counts over the limits are refused before anything
// is written.
int ProgramSlot::write_to_memory(unsigned char* dst) const
{
	if (get_nbr_param() > MAX_NBR_PARAM || get_extra_byte_size() > MAX_NBR_EXTRA_BYTES)
	{
		return Err_COUNT_TOO_LARGE;
	}
	brn::util::BinaryStreamOutputMem out(dst, size_t(get_object_size()));
	out.write(static_cast<unsigned int>(_flags));
	out.write(static_cast<unsigned short>(NAME_LEN));
	out.write(static_cast<unsigned short>(get_nbr_param()));
	out.write(static_cast<unsigned int>(get_extra_byte_size()));

	// Only the text and its terminator: stale bytes behind an earlier, longer
	// name stay out of the image.
	char name_field[NAME_LEN] = {};
	basic::strncpy_0(name_field, _name, NAME_LEN);
	out.write(reinterpret_cast<unsigned char const*>(name_field), NAME_LEN);

	for (float val : _data_sptr->_param_arr)
	{
		out.write(val);
	}
	out.write(_data_sptr->_extra_byte_arr.data(), _data_sptr->_extra_byte_arr.size());
	return 0;
}

int ProgramSlot::check_record(const unsigned char* src, long nbr_bytes, long* size_ptr)
{
	if (src == nullptr || nbr_bytes < MIN_RECORD_SIZE)
	{
		return basic::Err_DATA_TRUNCATED;
	}
	brn::util::BinaryStreamInput in(src, size_t(nbr_bytes));
	RecordHeader hdr;
	// Negative counts are refused here because they would make the sum below smaller and could let
	// a record that is too short pass.
	if (read_header(in, hdr) != 0
	||  hdr._name_len < 0 || hdr._nbr_param < 0 || hdr._nbr_extra_bytes < 0)
	{
		return basic::Err_DATA_TRUNCATED;
	}
	// 64-bit sum of values below 2^31: no overflow.
	const long long end = HEADER_SIZE + (long long) hdr._name_len
	                    + 4LL * hdr._nbr_param + hdr._nbr_extra_bytes;
	if (end > nbr_bytes)
	{
		return basic::Err_DATA_TRUNCATED;
	}
	if (size_ptr != nullptr)
	{
		*size_ptr = get_object_size_from_param(hdr._nbr_param, hdr._nbr_extra_bytes);
	}
	return 0;
}

int ProgramSlot::read_from_memory(const unsigned char* src, long nbr_bytes)
{
	// Comes before the first assignment to a member, so an error leaves the slot as it was.
	const int ret = check_record(src, nbr_bytes);
	if (ret != 0)
	{
		return ret;
	}

	// Nothing below can fail: the checked counts fit in the bytes given.
	brn::util::BinaryStreamInput in(src, size_t(nbr_bytes));
	RecordHeader hdr;
	read_header(in, hdr);
	_flags = hdr._flags;

	// The name always comes from the fixed field; L only places the values.
	basic::strncpy_0(_name, reinterpret_cast<const char*>(src + HEADER_SIZE), NAME_LEN);

	// Straight from the checked record: banks hold thousands of values, and
	// the chunks are large enough that a zero fill first would write them twice.
	const unsigned char* val_ptr = src + HEADER_SIZE + hdr._name_len;
	// A shared block is left to its other readers, not copied to be overwritten.
	if (_data_sptr.use_count() != 1)
	{
		_data_sptr = std::make_shared<Data>();
	}
	Data& data = *_data_sptr;
	data._param_arr.resize(size_t(hdr._nbr_param));
	for (float& val : data._param_arr)
	{
		val = NormalizedParamInterface::clean_norm(read_be_float(val_ptr));
		val_ptr += 4;
	}
	// The loop has moved val_ptr past the last value, 400 bytes on for 100 values, which is where
	// the extra bytes begin.
	data._extra_byte_arr.assign(val_ptr, val_ptr + hdr._nbr_extra_bytes);
	return 0;
}

}  // namespace mppi
