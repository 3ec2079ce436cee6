#pragma once

#include "basic/SerializableInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mppi
{

// One program: name, flags, one normalized value per registered parameter and
// extra bytes owned by the synthesizer. Its byte image (big-endian):
//   0  flags (low 32 bits)      4  L = 64 (name field length)
//   6  n (parameters, i16)      8  e (extra bytes, i32)
//  12  name, 64 bytes NUL-terminated
//  12 + L  n floats as IEEE-754 bits, then e extra bytes.
// Assignment reuses the target's capacity, so copies into a reserved program
// do not allocate while the counts stay within the reservation.
// share() instead makes two programs read one block of values and extra bytes
// (a bank is held by several parts at once); the first change to a shared
// block copies it, so only programs that are never shared may be changed
// where nothing may be allocated.
class ProgramSlot : public basic::SerializableInterface
{
public:
	static constexpr int NAME_LEN = 64;  // name field, terminator included
	static constexpr long HEADER_SIZE = 12;
	static constexpr long MIN_RECORD_SIZE = HEADER_SIZE + NAME_LEN;
	// The record stores n as a signed 16-bit value and e as a signed 32-bit one.
	static constexpr int MAX_NBR_PARAM = 0x7FFF;
	static constexpr long MAX_NBR_EXTRA_BYTES = 0x7FFFFFFFL;

	enum Err
	{
		// A count that the record cannot carry; writing it would corrupt the image.
		Err_COUNT_TOO_LARGE = -1030
	};

	ProgramSlot();
	// Copies all four fields.
	ProgramSlot(ProgramSlot const& other);
	// Takes other's block; other is left empty.
	ProgramSlot(ProgramSlot&& other) noexcept;
	// Copies parameters, extra bytes and name; the target keeps its flags.
	ProgramSlot& operator=(ProgramSlot const& other);
	~ProgramSlot() override = default;

	// As the assignment, but the values and extra bytes are other's own block,
	// shared until either program changes them. Allocates and frees nothing
	// but the block this program leaves, when it was the last to read it.
	void share(ProgramSlot const& other);
	bool shares_with(ProgramSlot const& other) const { return _data_sptr == other._data_sptr; }
	// Same name, values (bit for bit) and extra bytes; the flags aside.
	bool has_same_data(ProgramSlot const& other) const;

	void set_name(const char* name_0);
	void set_name(std::string const& name);
	const char* get_name() const { return _name; }

	void set_flags(long flags) { _flags = flags; }
	long get_flags() const { return _flags; }

	int get_nbr_param() const { return int(_data_sptr->_param_arr.size()); }
	// New values are 0; the first ones are kept.
	void set_nbr_param(int nbr_param);
	void reserve_nbr_param(long nbr_param);
	// index below get_nbr_param(); not checked.
	float get_param(int index) const { return _data_sptr->_param_arr[size_t(index)]; }
	void set_param(int index, float val) { use_own_data()._param_arr[size_t(index)] = val; }
	// All values at once, for copies of whole programs on the audio thread.
	// The writable form makes the block this program's own first; valid
	// until the count changes.
	float* use_param_buf() { return use_own_data()._param_arr.data(); }
	float const* use_param_buf() const { return _data_sptr->_param_arr.data(); }

	long get_extra_byte_size() const { return long(_data_sptr->_extra_byte_arr.size()); }
	// New bytes are 0.
	void set_extra_byte_size(long nbr_bytes);
	void reserve_extra_byte_size(long nbr_bytes);
	// The writable form makes the block this program's own first.
	uint8_t* use_extra_byte_buf() { return use_own_data()._extra_byte_arr.data(); }
	uint8_t const* use_extra_byte_buf() const { return _data_sptr->_extra_byte_arr.data(); }
	// index below get_extra_byte_size(); not checked.
	void set_extra_byte(long index, uint8_t val) { use_own_data()._extra_byte_arr[size_t(index)] = val; }
	uint8_t get_extra_byte(long index) const { return _data_sptr->_extra_byte_arr[size_t(index)]; }

	// basic::SerializableInterface
	int read_from_memory(const unsigned char* src, long nbr_bytes) override;
	int write_to_memory(unsigned char* dst) const override;
	long get_object_size() const override;

	static long get_object_size_from_param(long nbr_param, long nbr_extra_bytes);

	// Checks that a record lies whole within nbr_bytes and that its counts are
	// readable, without touching any program. 0 or basic::Err_DATA_TRUNCATED.
	// When given, size_ptr receives the size the record has once read.
	static int check_record(const unsigned char* src, long nbr_bytes, long* size_ptr = nullptr);

private:
	struct Data
	{
		std::vector<float> _param_arr;
		std::vector<uint8_t> _extra_byte_arr;
	};
	typedef std::shared_ptr<Data> DataSPtr;

	// A block no other program reads; a shared one is copied first.
	Data& use_own_data()
	{
		if (_data_sptr.use_count() != 1)
		{
			_data_sptr = std::make_shared<Data>(*_data_sptr);
		}
		return *_data_sptr;
	}
	// New programs read one empty block until they are changed.
	static DataSPtr const& use_empty_data();

	DataSPtr _data_sptr;
	char _name[NAME_LEN];
	long _flags = 0;
};

}  // namespace mppi
