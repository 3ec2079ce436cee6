#include "fuzz/Targets.h"

#include "mppi/host/ProgramSlot.h"

#include <cstring>
#include <string>

using mppi::ProgramSlot;

namespace plx_fuzz
{

namespace
{

Bytes image_of(ProgramSlot const& prog)
{
	Bytes img(size_t(prog.get_object_size()));
	prog.write_to_memory(img.data());
	return img;
}

ProgramSlot make_program(char const* name_0, int nbr_param, long nbr_extra)
{
	ProgramSlot prog;
	prog.set_name(name_0);
	prog.set_nbr_param(nbr_param);
	for (int i = 0; i < nbr_param; ++i)
	{
		prog.set_param(i, float(i) / float(nbr_param));
	}
	prog.set_extra_byte_size(nbr_extra);
	for (long i = 0; i < nbr_extra; ++i)
	{
		prog.set_extra_byte(i, uint8_t(i * 3));
	}
	return prog;
}

// Any bytes as one program record: refused with the program as it was, or
// read within the bytes, and the program read writes a record that reads
// back to the same program.
void run(uint8_t const* data_ptr, size_t len)
{
	ProgramSlot prog = make_program("Before", 3, 2);
	const Bytes before = image_of(prog);
	const int ret = prog.read_from_memory(data_ptr, long(len));
	if (ret != 0)
	{
		require(image_of(prog) == before, "program record: a refused record changes nothing");
		return;
	}
	require(std::strlen(prog.get_name()) < size_t(ProgramSlot::NAME_LEN), "program record: the name is terminated");
	require(ProgramSlot::HEADER_SIZE + 4L * prog.get_nbr_param() + prog.get_extra_byte_size() <= long(len), "program record: values lie within the record");
	const Bytes img = image_of(prog);
	ProgramSlot back;
	require(back.read_from_memory(img.data(), long(img.size())) == 0 && image_of(back) == img, "program record: written and read back the same");
}

std::vector<Bytes> make_seeds()
{
	return {
		image_of(ProgramSlot()),
		image_of(make_program("Warm pad", 4, 5)),
		image_of(make_program("Bass", 16, 0)),
	};
}

}  // namespace

Target const program_record { "program_record", &run, &make_seeds };

}  // namespace plx_fuzz
