#include "player/player_schedule.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/support/schedule_recorder.hpp"

namespace grid {
namespace {

using S = TechniqueSwitch;

// The recorder with the player's own steps: the chain step written with the parts it is
// given (c cell links, s spread, i spread in cells, t cell tests, f forcing), XYC the
// XY-chains.
class PlayerRecorder : public testing::ScheduleRecorder {
 public:
  void ChainStep(CandidateCube&, const ChainParts& parts) {
    std::string token = "CH:";
    if (parts.cellLinks) token += 'c';
    if (parts.spread) token += 's';
    if (parts.spreadInCells) token += 'i';
    if (parts.cellTests) token += 't';
    if (parts.forcing) token += 'f';
    Add(token);
  }
  void XyChainStep(CandidateCube&) { Add("XYC"); }
};

TechniqueSwitches Only(std::initializer_list<S> on) {
  TechniqueSwitches switches = AllSwitchesOff();
  for (const S s : on) switches.Set(s, true);
  return switches;
}

// The player's schedule with its gates written out: which steps each switch adds, where in
// the round, and in both rounds (the board as it lies, then turned a quarter turn); the
// chain step runs for lp, cs, nl or mc, shaped but never started by fc. Tokens as in
// ScheduleRecorder.
TEST(PlayerSchedule, RunsTheStepsOfTheSwitchesThatAreOn) {
  struct Case {
    const char* name;
    TechniqueSwitches switches;
    const char* steps;
  };
  TechniqueSwitches all = StartSwitches();
  all.Set(S::fc, true);
  const Case cases[] = {
      {"all off: singles", AllSwitchesOff(), "Sn Sc Sb Q Sc Sb B"},
      {"b1", Only({S::b1}), "Sn Sc Sb P Q Sc Sb P B"},
      {"b2", Only({S::b2}), "Sn Sc Sb C Q Sc Sb C B"},
      {"np", Only({S::np}), "Sn Sc Sb pNP bpNP Q Sc Sb pNP bpNP B"},
      {"hp", Only({S::hp}), "Sn Sc Sb pHP bpHP Q Sc Sb pHP bpHP B"},
      {"nt", Only({S::nt}), "Sn Sc Sb pNT bpNT Q Sc Sb pNT bpNT B"},
      {"ht", Only({S::ht}), "Sn Sc Sb pHT bpHT Q Sc Sb pHT bpHT B"},
      {"nq", Only({S::nq}), "Sn Sc Sb pNQ bpNQ Q Sc Sb pNQ bpNQ B"},
      {"hq", Only({S::hq}), "Sn Sc Sb pHQ bpHQ Q Sc Sb pHQ bpHQ B"},
      {"xw", Only({S::xw}), "Sn Sc Sb PX Q Sc Sb PX B"},
      {"sf", Only({S::sf}), "Sn Sc Sb X3 Q Sc Sb X3 B"},
      {"jf", Only({S::jf}), "Sn Sc Sb X4 Q Sc Sb X4 B"},
      {"fx", Only({S::fx}), "Sn Sc Sb F2 Q Sc Sb F2 B"},
      {"fs", Only({S::fs}), "Sn Sc Sb F3 Q Sc Sb F3 B"},
      {"fj", Only({S::fj}), "Sn Sc Sb F4 Q Sc Sb F4 B"},
      {"yz", Only({S::yz}), "Sn Sc Sb XYZ Q Sc Sb XYZ B"},
      {"xy", Only({S::xy}), "Sn Sc Sb Q Sc Sb B XYC"},
      {"cs", Only({S::cs}), "Sn Sc Sb Q Sc Sb B CH:"},
      {"mc", Only({S::mc}), "Sn Sc Sb Q Sc Sb B CH:ct"},
      {"nl", Only({S::nl}), "Sn Sc Sb Q Sc Sb B CH:s"},
      {"lp", Only({S::lp}), "Sn Sc Sb Q Sc Sb B CH:csit"},
      {"fc alone starts no chain step", Only({S::fc}), "Sn Sc Sb Q Sc Sb B"},
      {"fc shapes the chain step", Only({S::cs, S::fc}), "Sn Sc Sb Q Sc Sb B CH:f"},
      {"all on, in order", all,
       "Sn Sc Sb P pHP bpHP pNP bpNP PX C pHT bpHT pNT bpNT pHQ bpHQ pNQ bpNQ XYZ X3 X4 F2 F3 "
       "F4 Q Sc Sb P pHP bpHP pNP bpNP PX C pHT bpHT pNT bpNT pHQ bpHQ pNQ bpNQ XYZ X3 X4 F2 "
       "F3 F4 B CH:csitf XYC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = testing::CubeWithBusyLines(9, 9);
    const CandidateCube before = cube;
    PlayerRecorder recorder;
    PlayerSchedule(recorder, cube, c.switches);
    EXPECT_EQ(recorder.trace(), c.steps);
    EXPECT_EQ(cube, before);  // the quarter turn is turned back
  }
}

}  // namespace
}  // namespace grid
