/*
 * Holds the Thai texts as inline constants, so that the sources including the header share one
 * definition of each; one is a question, the others are notices.
 */
#pragma once
// Messages only the contract window shows.

inline constexpr const char* kNotStockKeptMessage = "สินค้าไม่ตัดสต๊อค ไม่อนุญาติให้เช่า ...";
inline constexpr const char* kNotEnoughStockMessage = "จำนวนไม่พอ...";
inline constexpr const char* kContractedBeforeQuestion = "เคยทำสัญญา สินค้านี้แล้ว... ต้องการทำสัญญา อีก ? ";
inline constexpr const char* kNothingToPrintContractMessage = "ไม่มีรายการพิมพ์...";
// The limits are written into the text, so the check that shows it has to apply the same ones.
inline constexpr const char* kQuantityOutOfRangeMessage =
    "จำนวนที่เช่า / ยืม ต้องมากกว่า 0 และไม่เกิน 1,000,000 หน่วย... ไม่สามารถบันทึกข้อมูลได้";
inline constexpr const char* kNoFunctionMessage = "ไม่มี Function นี้...";
inline constexpr const char* kLotNotFoundMessage = "ไม่พบรายการนี้...";
