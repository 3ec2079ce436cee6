#pragma once

#include "jx_lib/FilterBreedBiquad.h"
#include "jx_lib/FilterBreedComb.h"
#include "jx_lib/FilterBreedInterface.h"
#include "jx_lib/FilterBreedMoog.h"
#include "jx_lib/FilterBreedRingMod.h"
#include "jx_lib/FilterBreedShelf.h"
#include "jx_lib/FilterBreedSvf.h"
#include "jx_lib/FilterType.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace jx_lib
{

// Mono multi-type filter of an effect band: 30 types realised by six breeds.
// Per block: setters (any time), then process_block(), which redesigns the
// coefficients first when a setting changed, at most once per block.
// A type change within a breed keeps its filter memory; another breed starts
// from silence. Breeds are built in the module's own storage, the comb is a
// permanent member: changing the type never allocates. Only a sample-rate
// change may allocate (the comb's delay line). Audio thread only.
class FilterModule
{
public:
	enum FilterBreed
	{
		FilterBreed_NONE = -1,
		FilterBreed_BIQUAD = 0,
		FilterBreed_SHELF,
		FilterBreed_SVF,
		FilterBreed_MOOG,
		FilterBreed_COMB,
		FilterBreed_RING_MOD,

		FilterBreed_NBR_ELT
	};

	// "LP STD 12dB" at 2000 Hz, resonance 0, fatness 1, 44100 Hz.
	FilterModule();
	virtual ~FilterModule();
	FilterModule(const FilterModule&) = delete;
	FilterModule& operator=(const FilterModule&) = delete;

	// A type outside 0..29 is ignored: the module keeps its type.
	void set_type(FilterType t);
	// -1 only while a type change is in progress.
	FilterType get_type() const { return _cur_type; }
	// -1 for a type outside 0..29. Inline: a sleeping band asks in every
	// sub-block.
	int get_filter_breed_from_filter_type(FilterType t) const
	{
		return is_type_valid(t) ? _filter_type_to_breed[size_t(t)] : FilterBreed_NONE;
	}
	// A breed outside 0..5 is ignored: the module is never without one.
	void set_filter_breed(FilterBreed b);
	int get_filter_breed() const { return _cur_breed; }

	void set_sample_freq(float fs);
	void set_freq(float hz);
	void set_reso(float r);
	void set_fatness(float a);
	float get_sample_freq() const { return _sample_freq; }
	float get_freq() const { return _freq; }
	float get_reso() const { return _reso; }
	float get_fatness() const { return _fatness; }

	// Moves the coefficient work of the next process_block() here.
	void update_filter();
	// dst may be src.
	void process_block(float dst[], const float src[], long nbr_spl) { process_block_part(dst, src, nbr_spl, nbr_spl, nbr_spl); }
	// The same as a part of a longer stretch (FilterBreedInterface::process_block_part).
	// Inline: every band runs it in every sub-block.
	void process_block_part(float dst[], const float src[], long nbr_spl, long tick_len, long rest)
	{
		if (_breed_ptr->is_update_needed())
		{
			_breed_ptr->update_filter();
		}
		_breed_ptr->process_block_part(dst, src, nbr_spl, tick_len, rest);
	}
	// What process_block_part does but the sound, for a module that is
	// silent and stays so (FilterBreedInterface::skip_block_part).
	void skip_block_part(long nbr_spl, long tick_len, long rest)
	{
		if (_breed_ptr->is_update_needed())
		{
			_breed_ptr->update_filter();
		}
		_breed_ptr->skip_block_part(nbr_spl, tick_len, rest);
	}
	void clear_buffers();
	void get_aux_label(char* buf, long len) const;

	// The biquad breed, its design brought up to date as process_block()
	// would first; null for another breed.
	FilterBreedBiquad* use_biquad_breed_for_block()
	{
		if (_cur_breed != FilterBreed_BIQUAD)
		{
			return nullptr;
		}
		if (_breed_ptr->is_update_needed())
		{
			_breed_ptr->update_filter();
		}
		return static_cast<FilterBreedBiquad*>(_breed_ptr);
	}
	FilterBreedInterface& use_breed() { return *_breed_ptr; }
	const FilterBreedInterface& use_breed() const { return *_breed_ptr; }
	const FilterBreedComb& use_comb_breed() const { return _comb; }

	// -1 for a type outside 0..29.
	static int get_shape_from_filter_type(FilterType t);
	static int get_nbr_stages_from_filter_type(FilterType t);

private:
	// Per type: the breed, its shape (for the comb: its polarity) and the
	// number of cascaded stages (biquad and state-variable breeds only).
	static const std::array<int, FilterType_NBR_ELT> _filter_type_to_breed;
	static const std::array<int, FilterType_NBR_ELT> _filter_shape;
	static const std::array<int, FilterType_NBR_ELT> _filter_cascade;

	static constexpr size_t STORAGE_SIZE = std::max({
		sizeof(FilterBreedBiquad), sizeof(FilterBreedShelf), sizeof(FilterBreedSvf),
		sizeof(FilterBreedMoog), sizeof(FilterBreedRingMod)
	});
	static constexpr size_t STORAGE_ALIGN = std::max({
		alignof(FilterBreedBiquad), alignof(FilterBreedShelf), alignof(FilterBreedSvf),
		alignof(FilterBreedMoog), alignof(FilterBreedRingMod)
	});

	static bool is_type_valid(FilterType t) { return t >= 0 && t < FilterType_NBR_ELT; }

	void configure_breed(FilterType t);
	void destroy_breed();

	FilterType _cur_type = -1;
	int _cur_breed = FilterBreed_NONE;
	float _sample_freq = 44100;
	float _freq = 2000;
	float _reso = 0;
	float _fatness = 1;
	FilterBreedInterface* _breed_ptr = nullptr;
	alignas(STORAGE_ALIGN) std::byte _storage[STORAGE_SIZE] = {};
	FilterBreedComb _comb;
};

}  // namespace jx_lib
