// The pictures the factories of the crop field, the barn and the supply stands look up,
// and the crop field's own animations, registered as small stills for headless tests.
#pragma once

namespace farmtest {

// Two tables of picture names for tests to walk with a range-for and register one by one, so that
// object factories find their pictures without any image files. The array length is deduced from
// the list, so a new name needs no count or end marker. A name is a lookup key and has to be
// spelled as the code asks for it, which is why some carry the .png ending and others do not. The
// tables hold no sizes, so the registering code supplies them. Being inline, they can be included
// by several test sources without clashing at link time.
inline const char* const kFactoryPictures[] = {"objSoil",
                                               "objBarn",
                                               "objBarnGround",
                                               "objBarnMask",
                                               "objBarnDoors",
                                               "objBarnAnimDoorsSwing1.png",
                                               "objBarnAnimDoorsSwing2.png",
                                               "objBarnAnimRooster1.png",
                                               "objBarnAnimRooster2.png",
                                               "objWell",
                                               "objWellMask",
                                               "objWellAnimNormal1.png",
                                               "objWellAnimNormal2.png",
                                               "objWellAnimGetWater1.png",
                                               "objWellAnimGetWater2.png",
                                               "objCrates",
                                               "objCratesMask",
                                               "objCratesAnimShake1.png",
                                               "objBroom",
                                               "objBroomMask",
                                               "objPowder",
                                               "objPowderMask",
                                               "animDigging1.png",
                                               "animDigging2.png",
                                               "animDigging3.png",
                                               "animDigging4.png",
                                               "animSowing1.png",
                                               "animSowing2.png",
                                               "animSowing3.png",
                                               "animSowing4.png",
                                               "animBroom1.png",
                                               "animBroom2.png",
                                               "animBroom3.png"};

// The strips and stills of the magic cloud, the waiting cat and the rodents.
inline const char* const kPestPictures[] = {"magicCloudIdle.png",     "magicCloudRain1.png",
                                            "magicCloudRain2.png",    "catidle",
                                            "catanimmeow1.png",       "catanimmeow2.png",
                                            "rodentanimrunleft1.png", "rodentanimrunright1.png"};

}  // namespace farmtest
