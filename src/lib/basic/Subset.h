#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

namespace basic
{

// Bit set over a fixed number of elements with an iteration over the active
// ones. Element i is bit (i % 8) of byte i / 8. Iterate with
// start(); while (end()) { use get_cur_pos(); next(); } — end() is true while
// the position designates an element. Indexes and ranges are not checked.
class Subset
{
public:
	Subset() = default;
	virtual ~Subset() = default;

	// All elements become inactive; the iteration position is kept.
	void set_nbr_elt(long n);
	long get_nbr_elt() const { return _nbr_elt; }

	bool is_active(long i) const;
	void activate_elt(long i) { set_elt(i, true); }
	void deactivate_elt(long i) { set_elt(i, false); }
	void set_elt(long i, bool active);

	void activate_range(long first, long nbr) { set_range(first, nbr, true); }
	void deactivate_range(long first, long nbr) { set_range(first, nbr, false); }
	void set_range(long first, long nbr, bool active);

	void activate_all() { set_all(true); }
	void deactivate_all() { set_all(false); }
	void set_all(bool active);

	void start();
	void next();
	long get_cur_pos() const { return _cur_pos; }
	bool end() const { return _cur_pos >= 0; }

	std::vector<uint8_t> const& use_bits() const { return _bit_arr; }

private:
	// Lowest active element at or above pos, or -1.
	long find_from(long pos) const;

	std::vector<uint8_t> _bit_arr;
	long _nbr_elt = 0;
	long _cur_pos = -1;
};

}  // namespace basic
