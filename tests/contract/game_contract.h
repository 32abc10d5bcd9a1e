#pragma once

#include "field_contract.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

// Whole games on every field: one table of short scripted games played through the duel, each
// leaving a final field whose every pixel, texts included, must be the same on every field.
// A field's test program runs it with the field contract on the same subject:
//   CONTRACT_FIELD_SUBJECT(ImageField, ImageFieldSubject);   (subjects.h)
namespace contract {

struct GameCase {
    const char* Name;
    // Keys, ticks and placements as headless::PlayScript reads them; each starts with Space.
    const char* Script;
    // Whether a game still runs at the end.
    bool Running;
    // FNV-1a, 64 bits, of the final field (see FieldDigest).
    std::uint64_t Digest;
};

// The field's pixels row by row from the top, each row from the left, each pixel its colour
// as ReadPixel gives it in four bytes, lowest first; FNV-1a over those bytes.
std::uint64_t FieldDigest(const duel::FieldCanvas& Field);

using GameParam = std::tuple<FieldFactory, GameCase>;

::testing::internal::ParamGenerator<GameCase> AllGames();

class GameContract : public ::testing::TestWithParam<GameParam> {
protected:
    void SetUp() override { Subject = std::get<0>(GetParam())(); }

    std::unique_ptr<FieldUnderTest> Subject;
};

inline std::string GameCaseName(const ::testing::TestParamInfo<GameParam>& Info)
{
    return std::get<1>(Info.param).Name;
}

inline void PrintTo(const GameCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

} // namespace contract
