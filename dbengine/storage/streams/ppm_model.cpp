/*
 * Predicts each byte from the bytes before it and turns the prediction into intervals for the
 * range coder. EncodeSymbol and DecodeSymbol search minContext_, escape along the Suffix links
 * while the symbol is absent, and then pass the found state to one of the update methods. These
 * adjust frequencies and either step straight to the successor context or let UpdateModel extend
 * the tree. Both directions must make the same changes in the same order, because the decoder
 * rebuilds every frequency from what it has already decoded. Start has to succeed before any
 * symbol is coded.
 */
#include "dbengine/storage/streams/ppm_model.h"

#include <utility>

namespace ldb::ppm {
namespace {

constexpr int kIntBits = 7;
constexpr int kPeriodBits = 7;
constexpr int kTotalBits = kIntBits + kPeriodBits;
constexpr std::uint32_t kInterval = 1u << kIntBits;
constexpr std::uint32_t kBinScale = 1u << kTotalBits;
constexpr unsigned kMaxFrequency = 124;
constexpr int kMaxOrder = 64;

// Indexed by the top four bits of a 14-bit probability; the result becomes initEsc_, the escape
// share of a binary context that later grows into a list.
constexpr std::uint8_t kExpEscape[16] = {25, 14, 9, 7, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2};
constexpr std::uint16_t kInitBinEsc[8] = {0x3CDD, 0x1F3F, 0x59BF, 0x48F3,
                                          0x64A1, 0x5ABC, 0x6632, 0x6051};

struct Tables {
  std::uint8_t ns2Index[256]{};    // escape-estimation row by number of unmasked symbols
  std::uint8_t ns2BsIndex[256]{};  // binary-probability cell by suffix symbol count
  std::uint8_t hb2Flag[256]{};     // 8 for symbols from 0x40 on

  constexpr Tables() {
    ns2BsIndex[0] = 0;
    ns2BsIndex[1] = 2;
    for (int i = 2; i < 11; ++i) ns2BsIndex[i] = 4;
    for (int i = 11; i < 256; ++i) ns2BsIndex[i] = 6;
    // One row per count of unmasked symbols; counts from 43 on share the last row.
    for (int i = 0; i < 256; ++i) ns2Index[i] = static_cast<std::uint8_t>(i < 42 ? i : 42);
    for (int s = 0x40; s < 256; ++s) hb2Flag[s] = 8;
  }
};

constexpr Tables kTables;

// Rounded share of a binary probability, used as its adaptation step. From 8192 the step is (8192
// + 32) >> 7 = 64, so a hit gives 8192 + 128 - 64 = 8256 and a miss 8128.
constexpr std::uint32_t Mean(std::uint32_t summ) {
  return (summ + (1u << (kPeriodBits - 2))) >> kPeriodBits;
}

}  // namespace

// Takes the current mean out of Summ and returns it; the coding loops add a new total back if the
// symbol escapes again. With Summ 80 and Shift 3 it returns 10 and leaves 70. The result is at
// least 1, because an escape needs a non-empty interval.
std::uint32_t Model::See::Mean() {
  const std::uint32_t r = Summ >> Shift;
  Summ = static_cast<std::uint16_t>(Summ - r);
  return r + (r == 0);
}

// Doubling Summ while Shift grows by one keeps the mean but makes later changes weigh less. From
// Shift 3 the waits are 4, 24, 48, 96 updates, until Shift reaches kPeriodBits and the cell stays
// at that rate.
void Model::See::Update() {
  if (Shift < kPeriodBits && --Count == 0) {
    Summ = static_cast<std::uint16_t>(Summ * 2);
    Count = static_cast<std::uint8_t>(3 << Shift++);
  }
}

bool Model::Start(int maxOrder, std::uint32_t memoryBytes) {
  if (!memory_.Start(memoryBytes)) return false;
  maxOrder_ = static_cast<unsigned>(maxOrder);
  // At this shift Update leaves the cell alone, so the dummy can be handed out like a real one.
  dummySee_.Shift = kPeriodBits;
  dummySee_.Summ = 0;
  dummySee_.Count = 64;
  Restart();
  return true;
}

// Back to the initial state: only the root context, every byte value seen once. Also the
// answer to an exhausted model memory, identically on both sides.
void Model::Restart() {
  masked_.fill(false);
  memory_.Reset();
  initRunLength_ = -static_cast<std::int32_t>(maxOrder_ < 12 ? maxOrder_ : 12) - 1;
  minContext_ = maxContext_ = static_cast<Context*>(memory_.AllocContext());
  minContext_->Suffix = 0;
  orderFall_ = maxOrder_;
  minContext_->NumStats = 256;
  // The 256 symbols count 1 each; the extra 1 is the room left for an escape.
  minContext_->SummFreq = 256 + 1;
  // One unit holds two states, hence half as many units as symbols.
  foundState_ = static_cast<State*>(memory_.AllocUnits(256 / 2));
  minContext_->SetStats(memory_.Ref(foundState_));
  runLength_ = initRunLength_;
  prevSuccess_ = 0;
  for (int i = 0; i < 256; ++i) {
    foundState_[i].Symbol = static_cast<std::uint8_t>(i);
    foundState_[i].Freq = 1;
    foundState_[i].SetSuccessor(0);
  }
  // Row i stands for frequency i + 1. The divisor grows with it, so a symbol seen more often
  // starts with a higher probability. The eight start values are repeated for both values of the
  // 0x40 flag.
  for (int i = 0; i < kBinaryRows; ++i)
    for (int k = 0; k < 8; ++k)
      for (int m = 0; m < kBinaryCells; m += 8)
        binSumm_[i][k + m] = static_cast<std::uint16_t>(kBinScale - kInitBinEsc[k] / (i + 2));
  for (int i = 0; i < kSeeRows; ++i)
    for (See& cell : see_[i]) {
      // The start mean of row i is 5 * i + 10, that is 10 for row 0 and 220 for row 42.
      cell.Shift = kPeriodBits - 4;
      cell.Summ = static_cast<std::uint16_t>((5 * i + 10) << cell.Shift);
      cell.Count = 4;
    }
}

// Picks the adaptive probability that the only symbol of minContext_ comes next. It reads
// foundState_ as the previous symbol, so it must run before foundState_ is set for the current
// one. UpdateBinary stops Freq at 128, which keeps the row within the table. The result is a
// reference because the caller adapts the cell in place.
std::uint16_t& Model::BinaryProbability() {
  const State& only = minContext_->OneState;
  const unsigned hiBitsFlag = kTables.hb2Flag[foundState_->Symbol];
  // Cell: the last step's success (1), the suffix's symbol count (0, 2, 4, 6) and whether the
  // last symbol was from 0x40 on (8).
  return binSumm_[only.Freq - 1][prevSuccess_ +
                                 kTables.ns2BsIndex[ContextAt(minContext_->Suffix)->NumStats - 1] +
                                 hiBitsFlag];
}

Model::See* Model::MakeEscapeFrequency(unsigned numMasked, std::uint32_t& escapeFrequency) {
  const unsigned numStats = minContext_->NumStats;
  // A context with all 256 byte values can only be escaped at the end of the data, so the smallest
  // frequency is enough.
  if (numStats == 256) {
    escapeFrequency = 1;
    return &dummySee_;
  }
  // The callers skip contexts whose count equals numMasked, so at least one symbol is unmasked and
  // the row index does not go below 0.
  const unsigned unmasked = numStats - numMasked;
  // Cell: fewer unmasked symbols than the suffix adds (1), a low total frequency (2), more
  // symbols masked than left (4).
  See* cell = see_[kTables.ns2Index[unmasked - 1]] +
              (unmasked < static_cast<unsigned>(ContextAt(minContext_->Suffix)->NumStats) - numStats) +
              2 * (minContext_->SummFreq < 11 * numStats) + 4 * (numMasked > unmasked);
  escapeFrequency = cell->Mean();
  return cell;
}

// Halves the frequencies of minContext_ so that they keep fitting a byte, and restores descending
// order on the way. Symbols that fall to 0 are dropped, and a list left with one symbol turns into
// a binary context. The list may move, so foundState_ is set again before returning.
void Model::Rescale() {
  State* stats = StatsOf(minContext_);
  State* s = foundState_;
  // The found symbol moves to the front.
  for (; s != stats; --s) std::swap(s[0], s[-1]);
  const unsigned oldNumStats = minContext_->NumStats;
  // After the loop has subtracted each old frequency, this is the part of SummFreq that belongs to
  // the escape.
  unsigned escFreq = minContext_->SummFreq - s->Freq;
  s->Freq = static_cast<std::uint8_t>(s->Freq + 4);
  // Below full order the halving rounds up, so a frequency of 1 stays 1. At full order it becomes
  // 0 and the symbol is removed.
  const unsigned adder = orderFall_ != 0;
  s->Freq = static_cast<std::uint8_t>((s->Freq + adder) >> 1);
  unsigned sumFreq = s->Freq;
  unsigned i = oldNumStats - 1;
  do {
    escFreq -= (++s)->Freq;
    s->Freq = static_cast<std::uint8_t>((s->Freq + adder) >> 1);
    sumFreq += s->Freq;
    if (s[0].Freq > s[-1].Freq) {
      State* s1 = s;
      const State moved = *s1;
      do s1[0] = s1[-1];
      while (--s1 != stats && moved.Freq > s1[-1].Freq);
      *s1 = moved;
    }
  } while (--i);
  // The list is sorted, so zeros are all at the end. The loop above left i at 0, and it now counts
  // the dropped symbols, each adding 1 to the escape share.
  if (s->Freq == 0) {
    do ++i;
    while ((--s)->Freq == 0);
    escFreq += i;
    minContext_->NumStats = static_cast<std::uint16_t>(minContext_->NumStats - i);
    if (minContext_->NumStats == 1) {
      // Copied before its units are released. Frequency and escape share are halved together: 60
      // with an escape of 5 becomes 30 with 2, then 15 with 1.
      State only = *stats;
      do {
        only.Freq = static_cast<std::uint8_t>(only.Freq - (only.Freq >> 1));
        escFreq >>= 1;
      } while (escFreq > 1);
      memory_.FreeUnits(stats, (oldNumStats + 1) >> 1);
      minContext_->OneState = only;
      foundState_ = &minContext_->OneState;
      return;
    }
  }
  // Half of the escape share is kept, rounded up: 5 becomes 3.
  minContext_->SummFreq = static_cast<std::uint16_t>(sumFreq + escFreq - (escFreq >> 1));
  const int oldUnits = (oldNumStats + 1) >> 1;
  const int newUnits = (minContext_->NumStats + 1) >> 1;
  if (oldUnits != newUnits)
    minContext_->SetStats(memory_.Ref(memory_.ShrinkUnits(stats, oldUnits, newUnits)));
  foundState_ = StatsOf(minContext_);
}

// Makes the contexts that continue the found symbol's text, from the shortest suffix that
// already has one down to the current context.
Context* Model::CreateSuccessors(bool skip) {
  Context* c = minContext_;
  // Still a position in the stored text, not a context. States along the suffix chain with this
  // same successor are waiting for a context too and are collected in pending.
  const std::uint32_t upBranch = foundState_->Successor();
  State* pending[kMaxOrder];
  unsigned count = 0;
  // With skip set, the caller stores the result in foundState_ itself.
  if (!skip) pending[count++] = foundState_;
  while (c->Suffix) {
    c = ContextAt(c->Suffix);
    State* s;
    if (c->NumStats != 1) {
      for (s = StatsOf(c); s->Symbol != foundState_->Symbol; ++s) {
      }
    } else {
      // A suffix context knows every symbol of the longer one, so its only symbol must be the one
      // sought.
      s = &c->OneState;
    }
    if (s->Successor() != upBranch) {
      c = ContextAt(s->Successor());
      break;
    }
    pending[count++] = s;
  }
  if (count == 0) return c;

  State up;
  // The text byte at upBranch followed the found symbol last time. It becomes the single symbol of
  // each new context, and its own successor is the next text position.
  up.Symbol = *memory_.At(upBranch);
  up.SetSuccessor(upBranch + 1);
  if (c->NumStats != 1) {
    State* s;
    for (s = StatsOf(c); s->Symbol != up.Symbol; ++s) {
    }
    // Scales the symbol's frequency in the shorter context down to a start value. With s0 = 10, a
    // cf of 1 gives 1, a cf of 3 gives 2 and a cf of 10 gives 1 + 49 / 20 = 3.
    const unsigned cf = s->Freq - 1u;
    const unsigned s0 = c->SummFreq - c->NumStats - cf;
    up.Freq = static_cast<std::uint8_t>(
        1 + ((2 * cf <= s0) ? (5 * cf > s0) : ((2 * cf + 3 * s0 - 1) / (2 * s0))));
  } else {
    up.Freq = c->OneState.Freq;
  }
  // Runs from the shortest context to the longest, as each child needs the previous one as its
  // Suffix. A null result makes the caller restart the model.
  do {
    auto* child = static_cast<Context*>(memory_.AllocContext());
    if (!child) return nullptr;
    child->NumStats = 1;
    child->OneState = up;
    child->Suffix = memory_.Ref(c);
    pending[--count]->SetSuccessor(memory_.Ref(child));
    c = child;
  } while (count != 0);
  return c;
}

// Carries a coded symbol into the rest of the tree: strengthens it in the next shorter context,
// adds it to every longer context that escaped, and moves on to the successor. An allocation that
// fails midway ends in Restart, which discards the partly changed tree.
void Model::UpdateModel() {
  const State found = *foundState_;
  if (found.Freq < kMaxFrequency / 4 && minContext_->Suffix != 0) {
    Context* c = ContextAt(minContext_->Suffix);
    if (c->NumStats != 1) {
      State* s = StatsOf(c);
      if (s->Symbol != found.Symbol) {
        do ++s;
        while (s->Symbol != found.Symbol);
        // Moving up one place keeps the suffix list roughly ordered by frequency, so common
        // symbols are found early.
        if (s[0].Freq >= s[-1].Freq) {
          std::swap(s[0], s[-1]);
          --s;
        }
      }
      if (s->Freq < kMaxFrequency - 9) {
        s->Freq = static_cast<std::uint8_t>(s->Freq + 2);
        c->SummFreq = static_cast<std::uint16_t>(c->SummFreq + 2);
      }
    } else {
      State* s = &c->OneState;
      s->Freq = static_cast<std::uint8_t>(s->Freq + (s->Freq < 32));
    }
  }

  // At full order no longer context escaped, so there is nothing to add the symbol to; only its
  // missing successor context has to be made.
  if (orderFall_ == 0) {
    minContext_ = maxContext_ = CreateSuccessors(true);
    if (!minContext_) return Restart();
    foundState_->SetSuccessor(memory_.Ref(minContext_));
    return;
  }

  *memory_.text++ = found.Symbol;
  // Position just after the stored byte, used as a placeholder successor until a context is needed
  // there. Contexts lie above the text, which is how the comparisons below tell the two kinds
  // apart.
  std::uint32_t successor = memory_.Ref(memory_.text);
  if (memory_.text >= memory_.unitsStart) return Restart();

  std::uint32_t foundSuccessor = found.Successor();
  if (foundSuccessor) {
    // A successor still pointing into the text gets its real contexts now.
    if (foundSuccessor <= successor) {
      Context* made = CreateSuccessors(false);
      if (!made) return Restart();
      foundSuccessor = memory_.Ref(made);
    }
    // The next context is one symbol longer than minContext_. At full order the new states can
    // point to the real context at once, and the text byte just stored is taken back if any state
    // will be added.
    if (--orderFall_ == 0) {
      successor = foundSuccessor;
      memory_.text -= (maxContext_ != minContext_);
    }
  } else {
    // First occurrence with no successor yet: record the text position and stay in the current
    // context.
    foundState_->SetSuccessor(successor);
    foundSuccessor = memory_.Ref(minContext_);
  }

  const unsigned ns = minContext_->NumStats;
  // Frequency of the other symbols in the context where the symbol was found, beyond their first
  // occurrences and including the escape share.
  const unsigned s0 = minContext_->SummFreq - ns - (found.Freq - 1u);
  for (Context* c = maxContext_; c != minContext_; c = ContextAt(c->Suffix)) {
    unsigned ns1 = c->NumStats;
    if (ns1 != 1) {
      // With an even count the last unit is full, so one more state needs a larger block.
      if ((ns1 & 1) == 0) {
        void* grown = memory_.ExpandUnits(StatsOf(c), ns1 >> 1);
        if (!grown) return Restart();
        c->SetStats(memory_.Ref(grown));
      }
      c->SummFreq = static_cast<std::uint16_t>(
          c->SummFreq + (2 * ns1 < ns) + 2 * ((4 * ns1 <= ns) & (c->SummFreq <= 8 * ns1)));
    } else {
      // A binary context holds its symbol inside itself; it is copied out to a list before
      // SetStats makes the context refer to that list.
      auto* s = static_cast<State*>(memory_.AllocUnits(1));
      if (!s) return Restart();
      *s = c->OneState;
      c->SetStats(memory_.Ref(s));
      if (s->Freq < kMaxFrequency / 4 - 1) s->Freq = static_cast<std::uint8_t>(s->Freq * 2);
      else s->Freq = kMaxFrequency - 4;
      c->SummFreq = static_cast<std::uint16_t>(s->Freq + initEsc_ + (ns > 3));
    }
    // Start frequency from 1 to 7, set by the symbol's weight in the shorter context. With
    // SummFreq 10 and s0 10, sf is 20: a found.Freq of 2 gives cf 64, hence frequency 2, and a
    // found.Freq of 5 gives cf 160, hence 4.
    unsigned cf = 2 * found.Freq * (c->SummFreq + 6u);
    const unsigned sf = s0 + c->SummFreq;
    if (cf < 6 * sf) {
      cf = 1 + (cf > sf) + (cf >= 4 * sf);
      c->SummFreq = static_cast<std::uint16_t>(c->SummFreq + 3);
    } else {
      cf = 4 + (cf >= 9 * sf) + (cf >= 12 * sf) + (cf >= 15 * sf);
      c->SummFreq = static_cast<std::uint16_t>(c->SummFreq + cf);
    }
    State* added = StatsOf(c) + ns1;
    added->SetSuccessor(successor);
    added->Symbol = found.Symbol;
    added->Freq = static_cast<std::uint8_t>(cf);
    c->NumStats = static_cast<std::uint16_t>(++ns1);
  }
  maxContext_ = minContext_ = ContextAt(foundSuccessor);
}

// Takes the short way only at full order and when the successor lies above the text, so is a real
// context. Otherwise the tree has to grow first.
void Model::NextContext() {
  Context* next = ContextAt(foundState_->Successor());
  if (orderFall_ == 0 && reinterpret_cast<std::uint8_t*>(next) > memory_.text)
    minContext_ = maxContext_ = next;
  else
    UpdateModel();
}

// The first symbol of the context was coded.
void Model::UpdateFirst() {
  // Success here means that the symbol held more than half of the total before this update.
  prevSuccess_ = (2u * foundState_->Freq > minContext_->SummFreq);
  runLength_ += static_cast<std::int32_t>(prevSuccess_);
  minContext_->SummFreq = static_cast<std::uint16_t>(minContext_->SummFreq + 4);
  foundState_->Freq = static_cast<std::uint8_t>(foundState_->Freq + 4);
  if (foundState_->Freq > kMaxFrequency) Rescale();
  NextContext();
}

// Another symbol of the context was coded without escape.
void Model::UpdateFound() {
  State* s = foundState_;
  s->Freq = static_cast<std::uint8_t>(s->Freq + 4);
  minContext_->SummFreq = static_cast<std::uint16_t>(minContext_->SummFreq + 4);
  if (s[0].Freq > s[-1].Freq) {
    std::swap(s[0], s[-1]);
    // foundState_ follows the swapped state, since Rescale and NextContext work through it.
    foundState_ = --s;
    if (s->Freq > kMaxFrequency) Rescale();
  }
  NextContext();
}

void Model::UpdateBinary() {
  foundState_->Freq = static_cast<std::uint8_t>(foundState_->Freq + (foundState_->Freq < 128));
  prevSuccess_ = 1;
  ++runLength_;
  NextContext();
}

// A symbol was coded after one or more escapes.
void Model::UpdateAfterEscape() {
  foundState_->Freq = static_cast<std::uint8_t>(foundState_->Freq + 4);
  minContext_->SummFreq = static_cast<std::uint16_t>(minContext_->SummFreq + 4);
  if (foundState_->Freq > kMaxFrequency) Rescale();
  runLength_ = initRunLength_;
  // The longer contexts lacked this symbol, so UpdateModel runs without trying the short way.
  UpdateModel();
}

// Clears the marks of the previous symbol, then marks the list up to and including last.
void Model::MaskContextSymbols(const State* last) {
  masked_.fill(false);
  const State* first = StatsOf(minContext_);
  for (const State* s = first; s <= last; ++s) masked_[s->Symbol] = true;
}

// Codes a symbol in the longest context that has it, with an escape for each context tried in
// vain. kEndOfData is negative and equals no stored byte, so it escapes through all contexts down
// to the root and out of it.
void Model::EncodeSymbol(RangeEncoder& coder, int symbol) {
  if (minContext_->NumStats != 1) {
    State* s = StatsOf(minContext_);
    const unsigned total = minContext_->SummFreq;
    if (s->Symbol == symbol) {
      coder.Encode(0, s->Freq, total);
      foundState_ = s;
      return UpdateFirst();
    }
    prevSuccess_ = 0;
    unsigned low = s->Freq;
    for (unsigned i = minContext_->NumStats - 1; i > 0; --i) {
      if ((++s)->Symbol == symbol) {
        coder.Encode(low, s->Freq, total);
        foundState_ = s;
        return UpdateFound();
      }
      low += s->Freq;
    }
    MaskContextSymbols(s);
    // The escape gets what SummFreq holds beyond the symbol frequencies: with frequencies 6, 3, 1
    // and a total of 12, it is the interval from 10 to 12.
    coder.Encode(low, total - low, total);
  } else {
    std::uint16_t& probability = BinaryProbability();
    State* s = &minContext_->OneState;
    if (s->Symbol == symbol) {
      coder.EncodeShifted(0, probability, kTotalBits);
      probability = static_cast<std::uint16_t>(probability + kInterval - Mean(probability));
      foundState_ = s;
      return UpdateBinary();
    }
    coder.EncodeShifted(probability, kBinScale - probability, kTotalBits);
    probability = static_cast<std::uint16_t>(probability - Mean(probability));
    initEsc_ = kExpEscape[probability >> 10];
    masked_.fill(false);
    masked_[s->Symbol] = true;
    prevSuccess_ = 0;
  }
  while (true) {
    const unsigned numMasked = minContext_->NumStats;
    // A suffix with the same count has no new symbol to offer, so no escape is coded for it. The
    // decoder skips the same contexts.
    do {
      ++orderFall_;
      if (minContext_->Suffix == 0) return;  // below the root: the end of the data
      minContext_ = ContextAt(minContext_->Suffix);
    } while (minContext_->NumStats == numMasked);

    std::uint32_t escapeFrequency = 0;
    See* see = MakeEscapeFrequency(numMasked, escapeFrequency);
    State* s = StatsOf(minContext_);
    State* found = nullptr;
    unsigned low = 0;
    unsigned sum = 0;
    // The whole list is walked even after a match, because the total sent to the coder needs the
    // sum of all unmasked frequencies.
    for (unsigned i = minContext_->NumStats; i > 0; --i, ++s) {
      if (masked_[s->Symbol]) continue;
      if (s->Symbol == symbol) {
        found = s;
        low = sum;
      }
      sum += s->Freq;
      masked_[s->Symbol] = true;
    }
    if (found) {
      coder.Encode(low, found->Freq, sum + escapeFrequency);
      see->Update();
      foundState_ = found;
      return UpdateAfterEscape();
    }
    coder.Encode(sum, escapeFrequency, sum + escapeFrequency);
    // Returns more than Mean took out, so contexts of this kind get a higher escape estimate next
    // time.
    see->Summ = static_cast<std::uint16_t>(see->Summ + sum + escapeFrequency);
  }
}

// Mirrors EncodeSymbol: the coder's count selects the interval, and the interval gives the symbol.
// Every update matches the encoder's, or all later symbols would decode wrongly.
int Model::DecodeSymbol(RangeDecoder& coder) {
  if (minContext_->NumStats != 1) {
    State* s = StatsOf(minContext_);
    const unsigned total = minContext_->SummFreq;
    const std::uint32_t count = coder.Count(total);
    unsigned high = s->Freq;
    if (count < high) {
      coder.Decode(0, s->Freq);
      foundState_ = s;
      // Copied first, because the update may move the state or restart the model.
      const int symbol = s->Symbol;
      UpdateFirst();
      return symbol;
    }
    prevSuccess_ = 0;
    for (unsigned i = minContext_->NumStats - 1; i > 0; --i) {
      // With frequencies 6, 3, 1, a count of 7 passes 6 and stops at 9, so the second symbol's
      // interval starts at 6 and is 3 wide.
      if ((high += (++s)->Freq) > count) {
        coder.Decode(high - s->Freq, s->Freq);
        foundState_ = s;
        const int symbol = s->Symbol;
        UpdateFound();
        return symbol;
      }
    }
    // The encoder's intervals all end at total, so a count this high cannot come from intact data.
    if (count >= total) return kDamagedData;
    MaskContextSymbols(s);
    coder.Decode(high, total - high);
  } else {
    std::uint16_t& probability = BinaryProbability();
    if (coder.CountShifted(kTotalBits) < probability) {
      coder.Decode(0, probability);
      probability = static_cast<std::uint16_t>(probability + kInterval - Mean(probability));
      foundState_ = &minContext_->OneState;
      const int symbol = foundState_->Symbol;
      UpdateBinary();
      return symbol;
    }
    coder.Decode(probability, kBinScale - probability);
    probability = static_cast<std::uint16_t>(probability - Mean(probability));
    initEsc_ = kExpEscape[probability >> 10];
    masked_.fill(false);
    masked_[minContext_->OneState.Symbol] = true;
    prevSuccess_ = 0;
  }
  while (true) {
    const unsigned numMasked = minContext_->NumStats;
    do {
      ++orderFall_;
      if (minContext_->Suffix == 0) return kEndOfData;
      minContext_ = ContextAt(minContext_->Suffix);
    } while (minContext_->NumStats == numMasked);

    State* candidates[256];
    unsigned candidateCount = 0;
    unsigned sum = 0;
    State* s = StatsOf(minContext_);
    for (unsigned i = minContext_->NumStats; i > 0; --i, ++s) {
      if (masked_[s->Symbol]) continue;
      sum += s->Freq;
      // Unmasked states are gathered because the sum must be known before the count can be read;
      // the search then runs over these only.
      candidates[candidateCount++] = s;
    }
    std::uint32_t escapeFrequency = 0;
    See* see = MakeEscapeFrequency(numMasked, escapeFrequency);
    const std::uint32_t total = sum + escapeFrequency;
    const std::uint32_t count = coder.Count(total);
    if (count < sum) {
      unsigned high = 0;
      unsigned k = 0;
      while ((high += candidates[k]->Freq) <= count) ++k;
      State* found = candidates[k];
      coder.Decode(high - found->Freq, found->Freq);
      see->Update();
      foundState_ = found;
      const int symbol = found->Symbol;
      UpdateAfterEscape();
      return symbol;
    }
    if (count >= total) return kDamagedData;
    coder.Decode(sum, escapeFrequency);
    see->Summ = static_cast<std::uint16_t>(see->Summ + total);
    // Masked only on an escape, before a shorter context is tried; after a find the marks are
    // stale and are cleared at the next first escape.
    for (unsigned k = 0; k < candidateCount; ++k) masked_[candidates[k]->Symbol] = true;
  }
}

}  // namespace ldb::ppm
