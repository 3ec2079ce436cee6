/*
 * Keeps a list of programs and turns it into a byte image and back. Copies share program data
 * instead of duplicating it. Writing needs one record size for the whole bank, while reading
 * checks the full image before touching the list; both public readers go through read_image() and
 * differ only in whether they accept uneven records.
 */
#include "mppi/host/BankManager.h"

#include "basic/Err.h"
#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputMem.h"

#include <algorithm>

namespace mppi
{

BankManager::BankManager()
:	BankManager(1)
{
}

BankManager::BankManager(int nbr_prog)
:	_prog_list(size_t(nbr_prog))
{
}

// The new list starts empty, so the assignment appends every slot, and the copy takes the source's
// flags as well.
BankManager::BankManager(BankManager const& other)
:	basic::SerializableInterface(other)
{
	*this = other;
}

BankManager& BankManager::operator=(BankManager const& other)
{
	if (this != &other)
	{
		const size_t nbr_src = other._prog_list.size();
		const size_t nbr_common = std::min(nbr_src, _prog_list.size());
		if (_prog_list.size() > nbr_src)
		{
			_prog_list.resize(nbr_src);
		}
		for (size_t i = 0; i < nbr_common; ++i)
		{
			// No set_flags() here, unlike in the append loop below: a slot that already existed
			// keeps its own flags.
			_prog_list[i].share(other._prog_list[i]);
		}
		_prog_list.reserve(nbr_src);
		for (size_t i = nbr_common; i < nbr_src; ++i)
		{
			_prog_list.emplace_back();
			_prog_list.back().share(other._prog_list[i]);
			_prog_list.back().set_flags(other._prog_list[i].get_flags());
		}
	}
	return *this;
}

bool BankManager::has_same_programs(BankManager const& other) const
{
	// The four-iterator form of std::equal also compares the lengths, so banks with different
	// program counts are unequal.
	return std::equal(_prog_list.begin(), _prog_list.end(), other._prog_list.begin(), other._prog_list.end(),
		[] (ProgramSlot const& a, ProgramSlot const& b) { return a.has_same_data(b); });
}

void BankManager::set_nbr_prog(int nbr_prog)
{
	_prog_list.resize(size_t(nbr_prog));
}

void BankManager::reserve_memory(long nbr_param, long nbr_extra_bytes, long /*unused*/)
{
	for (ProgramSlot& prog : _prog_list)
	{
		prog.reserve_nbr_param(nbr_param);
		prog.reserve_extra_byte_size(nbr_extra_bytes);
	}
}

long BankManager::get_object_size() const
{
	const long stride = _prog_list.empty() ? 0 : _prog_list.front().get_object_size();
	// Program 0 stands for all: three programs of 100 bytes give 3 * 100 + 8 = 308. An empty bank
	// gives 8.
	return stride * get_nbr_prog() + HEADER_SIZE;
}

int BankManager::write_to_memory(unsigned char* dst) const
{
	if (_prog_list.empty())
	{
		return Err_NO_PROG;
	}
	const long stride = _prog_list.front().get_object_size();
	// All sizes are compared before the first byte is written, so an uneven bank leaves dst
	// untouched.
	for (ProgramSlot const& prog : _prog_list)
	{
		if (prog.get_object_size() != stride)
		{
			return Err_UNEVEN_RECORDS;
		}
	}

	brn::util::BinaryStreamOutputMem out(dst, HEADER_SIZE);
	out.write(static_cast<unsigned int>(get_nbr_prog()));
	out.write(static_cast<unsigned int>(stride));
	for (size_t i = 0; i < _prog_list.size(); ++i)
	{
		const int ret = _prog_list[i].write_to_memory(dst + HEADER_SIZE + long(i) * stride);
		if (ret != 0)
		{
			return ret;
		}
	}
	return 0;
}

int BankManager::read_from_memory(const unsigned char* src, long nbr_bytes)
{
	return read_image(src, nbr_bytes, false);
}

int BankManager::read_uneven_from_memory(const unsigned char* src, long nbr_bytes)
{
	return read_image(src, nbr_bytes, true);
}

bool BankManager::has_even_records() const
{
	// An empty bank passes as even because the loop never runs, yet write_to_memory() still
	// refuses it.
	for (ProgramSlot const& prog : _prog_list)
	{
		if (prog.get_object_size() != _prog_list.front().get_object_size())
		{
			return false;
		}
	}
	return true;
}

int BankManager::read_image(const unsigned char* src, long nbr_bytes, bool uneven_ok)
{
	if (src == nullptr || nbr_bytes < HEADER_SIZE)
	{
		return basic::Err_DATA_TRUNCATED;
	}
	brn::util::BinaryStreamInput in(src, size_t(nbr_bytes));
	int nbr_prog = 0;
	int stride = 0;
	in.read(nbr_prog, nullptr);
	in.read(stride, nullptr);
	// A stride below the smallest record would let a huge count pass on a
	// few bytes and allocate that many programs.
	if (nbr_prog < 0 || stride < 0 || (nbr_prog > 0 && stride < ProgramSlot::MIN_RECORD_SIZE)
	||  HEADER_SIZE + (long long) nbr_prog * stride > nbr_bytes)
	{
		// Two records with a stride of 100 need 8 + 2 * 100 = 208 bytes. The product is taken in
		// long long so that large header fields cannot overflow an int.
		return basic::Err_DATA_TRUNCATED;
	}
	// Every record is checked before the bank changes, each within its own
	// stride: records reaching into the next ones would let a small image make
	// every program copy most of the image. Records of different sizes are
	// refused too: the writer could not give such a bank back.
	long first_size = 0;
	for (int i = 0; i < nbr_prog; ++i)
	{
		const long pos = HEADER_SIZE + long(i) * stride;
		long size = 0;
		const int ret = ProgramSlot::check_record(src + pos, stride, &size);
		if (ret != 0)
		{
			return ret;
		}
		if (i == 0)
		{
			// The first record sets the size for the rest: with sizes 40, 40 and 44, the third is
			// refused unless uneven_ok is set.
			first_size = size;
		}
		else if (size != first_size && ! uneven_ok)
		{
			return Err_UNEVEN_RECORDS;
		}
	}

	set_nbr_prog(nbr_prog);
	for (int i = 0; i < nbr_prog; ++i)
	{
		const long pos = HEADER_SIZE + long(i) * stride;
		// The result is not tested because check_record() has already accepted these same bytes
		// with this stride.
		_prog_list[size_t(i)].read_from_memory(src + pos, stride);
	}
	return 0;
}

}  // namespace mppi
