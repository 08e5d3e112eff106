# Included by CTest after the test programs have listed their tests: the slowest start first, so
# the last minutes of a parallel run are not one long test on one core while the others idle.
# CTest passes over a name that is gone.
set_tests_properties(
  "FixedSeeds/WindowMonkey.ThousandsOfEventsLeaveTheWorkspaceSoundAndTheRecoveryFileExact/11"
  "FixedSeeds/WindowMonkey.ThousandsOfEventsLeaveTheWorkspaceSoundAndTheRecoveryFileExact/7"
  "StencilorProgram.DegenerateAndOutsidePolygonsAreFilledAsGiven"
  "EditMenu.CtrlOToAFolderWithSavedWorkOffersItOnceAndTheRestoredWorkGoesOnBeingSaved"
  PROPERTIES COST 1000)
