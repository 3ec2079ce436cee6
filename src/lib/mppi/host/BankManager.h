#pragma once

#include "basic/SerializableInterface.h"
#include "mppi/host/ProgramSlot.h"

#include <vector>

namespace mppi
{

// An ordered list of programs. Its byte image (big-endian): the program count
// c and the record stride S (the record size of program 0), then the c
// records at 8 + i * S. One stride serves all programs, so the writer refuses
// banks whose programs differ in record size, and an empty bank.
class BankManager : public basic::SerializableInterface
{
public:
	static constexpr long HEADER_SIZE = 8;

	enum Err
	{
		Err_NO_PROG = -1031,         // a bank of no programs has no stride
		Err_UNEVEN_RECORDS = -1032   // programs of different record sizes
	};

	BankManager();
	explicit BankManager(int nbr_prog);
	// A copy's programs share their values and extra bytes with the source's
	// (ProgramSlot::share) until either side changes a program: a bank has
	// several holders, and most never change it.
	BankManager(BankManager const& other);
	// Slots on both sides take the source's programs (keeping their flags);
	// appended slots are copies of the source's.
	BankManager& operator=(BankManager const& other);
	~BankManager() override = default;

	// Nothing is allocated, copied or freed.
	void swap(BankManager& other) noexcept { _prog_list.swap(other._prog_list); }
	friend void swap(BankManager& a, BankManager& b) noexcept { a.swap(b); }

	int get_nbr_prog() const { return int(_prog_list.size()); }
	// Same number of programs, each ProgramSlot::has_same_data.
	bool has_same_programs(BankManager const& other) const;

	// Drops programs from the end or appends default ones.
	void set_nbr_prog(int nbr_prog);

	// index below get_nbr_prog(); not checked.
	ProgramSlot& operator[](int index) { return _prog_list[size_t(index)]; }
	ProgramSlot const& operator[](int index) const { return _prog_list[size_t(index)]; }

	void store(int index, ProgramSlot const& prog) { _prog_list[size_t(index)] = prog; }
	void load(int index, ProgramSlot& prog) const { prog = _prog_list[size_t(index)]; }

	// Capacity in every existing program; the third argument is not used.
	// Programs taken from another bank later share its blocks instead.
	void reserve_memory(long nbr_param, long nbr_extra_bytes, long unused);

	// basic::SerializableInterface. The reader checks the whole image first and
	// leaves the bank as it was when any count is negative or reaches past
	// nbr_bytes, or a record past its stride (basic::Err_DATA_TRUNCATED), or
	// when its records differ in size (Err_UNEVEN_RECORDS).
	int read_from_memory(const unsigned char* src, long nbr_bytes) override;
	int write_to_memory(unsigned char* dst) const override;
	long get_object_size() const override;

	// The same reader, but records of different sizes (each within the
	// stride) are taken, for a caller that converts or checks the programs
	// before it keeps the bank.
	int read_uneven_from_memory(const unsigned char* src, long nbr_bytes);
	// Every program has the record size of the first: the bank can be written.
	bool has_even_records() const;

	static long get_header_size() { return HEADER_SIZE; }

private:
	int read_image(const unsigned char* src, long nbr_bytes, bool uneven_ok);

	std::vector<ProgramSlot> _prog_list;
};

}  // namespace mppi
