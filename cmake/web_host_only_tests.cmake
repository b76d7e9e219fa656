# Test cases that need a Unix host and so do not run under node: colon-separated GoogleTest patterns.
set(MORVANE_HOST_ONLY_TESTS
  # FIFOs and devices named like worlds
  "CommandsTest.LoadOfADirectoryOrAPipeSaysWhatItIs:StartUp.AWorldNameThatIsNotARegularFileGivesANewWorldAtOnce"
  "WorldFile.LoadReadsFilesAndRefusesWhatIsNotOne"
  # file permissions, and write errors from the kernel
  "CommandsTest.SaveWithoutPermissionSaysSo:SaveWorld.RefusesWhatTheUserMayNotWrite"
  "SaveWorld.WritesTheWorldAndKeepsTheOldFilesPermissions:SaveWorld.AWriteErrorLeavesTheOldFileAndNoTemporary"
  # fork and exec of the game
  "RunGameTest.*:TestPlay.*:GameLaunch.StartedMeansExecutedWhateverTheStatus"
  # file names that are bytes, not UTF-8 (node passes names as text)
  "CaseBlindMatch.FindsTheOneEntryThatDiffersOnlyInCase")
list(JOIN MORVANE_HOST_ONLY_TESTS ":" MORVANE_HOST_ONLY_TESTS)
