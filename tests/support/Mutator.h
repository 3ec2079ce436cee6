#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace plx_test
{

// Bounded, seeded damage of valid inputs, for the mutation cases of the
// normal suite: the same run every time, so a failure names its case.
// Each damaged copy takes one to four edits: a byte overwritten (with a byte
// of the alphabet when one is given, else with any byte, often one of the
// values that sit on boundaries), inserted or erased, a stretch copied over
// another place (repeats records and headers), or the tail cut off.
class Mutator
{
public:
	typedef std::vector<uint8_t> Bytes;

	explicit Mutator(uint32_t seed, std::string alphabet = std::string())
	:	_gen(seed)
	,	_alphabet(std::move(alphabet))
	{
	}

	Bytes mutate(Bytes const& good)
	{
		Bytes data = good;
		const int nbr_edits = 1 + int(draw(4));
		for (int e = 0; e < nbr_edits; ++e)
		{
			edit(data);
		}
		return data;
	}

	std::string mutate(std::string const& good)
	{
		const Bytes data = mutate(Bytes(good.begin(), good.end()));
		return std::string(data.begin(), data.end());
	}

	// Calls fn(damaged, case_name) for every seed as it is, every cut of the
	// first max_cut bytes of each seed, and then nbr_mutations damaged copies
	// of the seeds in turn.
	template <class F>
	void for_each_case(std::vector<Bytes> const& seeds, int nbr_mutations, F fn, size_t max_cut = 64)
	{
		for (size_t s = 0; s < seeds.size(); ++s)
		{
			fn(seeds[s], "seed " + std::to_string(s));
			const size_t nbr_cuts = std::min(seeds[s].size(), max_cut);
			for (size_t len = 0; len < nbr_cuts; ++len)
			{
				fn(Bytes(seeds[s].begin(), seeds[s].begin() + long(len)), "seed " + std::to_string(s) + " cut at " + std::to_string(len));
			}
		}
		for (int m = 0; m < nbr_mutations && !seeds.empty(); ++m)
		{
			const size_t s = size_t(m) % seeds.size();
			fn(mutate(seeds[s]), "seed " + std::to_string(s) + " mutation " + std::to_string(m));
		}
	}

private:
	size_t draw(size_t n)
	{
		return std::uniform_int_distribution<size_t>(0, n - 1)(_gen);
	}

	uint8_t new_byte()
	{
		static const uint8_t edges[] = { 0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, '\n', '"' };
		if (!_alphabet.empty())
		{
			return uint8_t(_alphabet[draw(_alphabet.size())]);
		}
		return (draw(3) == 0) ? edges[draw(sizeof(edges))] : uint8_t(draw(256));
	}

	void edit(Bytes& data)
	{
		const size_t op = draw(data.empty() ? 1 : 6);
		const size_t pos = data.empty() ? 0 : draw(data.size());
		switch (op)
		{
		case 0:
			data.insert(data.begin() + long(pos), new_byte());
			break;
		case 1:
		case 2:
			data[pos] = new_byte();
			break;
		case 3:
			data.erase(data.begin() + long(pos));
			break;
		case 4:
		{
			const size_t len = 1 + draw(std::min<size_t>(16, data.size() - pos));
			const size_t dst = draw(data.size());
			const Bytes piece(data.begin() + long(pos), data.begin() + long(pos + len));
			for (size_t i = 0; i < len && dst + i < data.size(); ++i)
			{
				data[dst + i] = piece[i];
			}
			break;
		}
		default:
			data.resize(pos);
			break;
		}
	}

	std::mt19937 _gen;
	std::string _alphabet;
};

}  // namespace plx_test
