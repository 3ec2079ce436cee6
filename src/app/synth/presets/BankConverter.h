#pragma once

#include "synth/presets/StateChunk.h"

#include "mppi/host/BankConverterInterface.h"

// Accepts a bank only when it holds the bank's programs and its program 0 carries
// valid preset chunks. Changes nothing.
class BankConverter : public mppi::BankConverterInterface
{
public:
	static constexpr int NBR_PROG = StateChunk::NBR_PROG;

	BankConverter() = default;
	~BankConverter() override = default;

	bool convert_bank(mppi::BankManager& bank) override;
	bool convert_prog(mppi::ProgramSlot& prog) override;
};
