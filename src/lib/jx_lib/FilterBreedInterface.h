#pragma once

namespace jx_lib
{

// One way of filtering behind the filter module. Setters only store and mark
// the coefficients stale; the owner calls update_filter() when
// is_update_needed() says so, at most once per block, then process_block().
// Cut-off in Hz, resonance and auxiliary value normalised to 0..1.
// Audio thread only: nothing here allocates, locks or waits.
class FilterBreedInterface
{
public:
	virtual ~FilterBreedInterface() = default;

	void set_sample_freq(float fs) { do_set_sample_freq(fs); }
	void set_freq(float hz) { do_set_freq(hz); }
	void set_reso(float r) { do_set_reso(r); }
	void set_aux(float a) { do_set_aux(a); }
	void update_filter() { do_update_filter(); }
	bool is_update_needed() const { return do_is_update_needed(); }
	bool is_using_reso() const { return do_is_using_reso(); }
	bool is_using_aux() const { return do_is_using_aux(); }
	// Name of the auxiliary value, for the editor's knob.
	void get_aux_label(char* buf, long len) const { do_get_aux_label(buf, len); }
	// dst may be src.
	void process_block(float dst[], const float src[], long nbr_spl) { process_block_part(dst, src, nbr_spl, nbr_spl, nbr_spl); }
	// The block as a part of a longer stretch of time whose settings were
	// taken once: the breed's own smoothing moves by tick_len first (not at
	// all when negative), and a ramp to its value goes over rest samples,
	// this part taking its share.
	void process_block_part(float dst[], const float src[], long nbr_spl, long tick_len, long rest)
	{
		_part_tick_len = tick_len;
		_part_rest = rest;
		do_process_block(dst, src, nbr_spl);
	}

	// What process_block_part does to the breed's settings and their
	// smoothing, for a breed that is silent and stays so: no sound in or out.
	void skip_block_part(long nbr_spl, long tick_len, long rest)
	{
		_part_tick_len = tick_len;
		_part_rest = rest;
		do_skip_block(nbr_spl);
	}

	void clear_buffers() { do_clear_buffers(); }

protected:
	long get_part_tick_len() const { return _part_tick_len; }
	long get_part_rest() const { return _part_rest; }

private:
	virtual void do_set_sample_freq(float fs) = 0;
	virtual void do_set_freq(float hz) = 0;
	virtual void do_set_reso(float r) = 0;
	virtual void do_set_aux(float a) = 0;
	virtual void do_update_filter() = 0;
	virtual bool do_is_update_needed() const = 0;
	virtual bool do_is_using_reso() const = 0;
	virtual bool do_is_using_aux() const = 0;
	virtual void do_get_aux_label(char* buf, long len) const = 0;
	virtual void do_process_block(float dst[], const float src[], long nbr_spl) = 0;
	virtual void do_skip_block(long nbr_spl) = 0;
	virtual void do_clear_buffers() = 0;

	long _part_tick_len = 0;
	long _part_rest = 0;
};

}  // namespace jx_lib
