// The report's style sheet. Lengths are points on an A4 page; line heights are
// multiples of the font size. Charter is asked for at 400 (upright or italic)
// and 600, which its bold face serves; Fraunces only at 600. A text that sets
// no line height takes the page's 1.6.
import { StyleSheet } from '@react-pdf/renderer';
import { kTextFamilies, kTitleFamilies } from './pdfFonts';

const kPdfColors = {
  accent: '#7c5cdb',
  ink: '#1c1c1e',
  muted: '#6e6e73',
  rule: '#e5e3df',
  accentTint: '#ede9f8',
  lightGrey: '#bbb',
  gapBackground: '#fff8e6',
  gapBar: '#e8a020',
  resolvedBackground: '#e3f5ec',
  resolvedText: '#2d7a4f',
  openBackground: '#fde8d8',
  openText: '#b05a1a',
} as const;

const c = kPdfColors;

const text = (fontWeight: 400 | 600, fontSize: number, color: string) => ({
  fontFamily: kTextFamilies,
  fontWeight,
  fontStyle: 'normal' as const,
  fontSize,
  color,
});

const italic = (fontSize: number, color: string) => ({ ...text(400, fontSize, color), fontStyle: 'italic' as const });

const title = (fontSize: number, color: string) => ({
  fontFamily: kTitleFamilies,
  fontWeight: 600,
  fontStyle: 'normal' as const,
  fontSize,
  color,
});

const kA4Height = 841.89;
const kPagePaddingTop = 52;
const kPagePaddingBottom = 64;
/** The height of a page's text area, between its top and bottom padding. */
export const kContentHeight = kA4Height - kPagePaddingTop - kPagePaddingBottom;

const kRuleWidth = 1;
const kCardPadding = 14;
const kCardGap = 12;
const kThreadPadding = 12;
const kThreadGap = 10;
const ruleBorder = { borderWidth: kRuleWidth, borderColor: c.rule, borderStyle: 'solid' as const };

// How boxes break across pages. The PDF layer breaks a page between boxes and
// between the lines of a text; where a page ends inside a box's bottom
// padding or margin, it carries the rest over as a box of its own, a frame
// with nothing in it. So a card's frame is open at the bottom: its last text
// carries the card's bottom padding as its own margin (a text split between
// pages keeps its margin with its last line), only the rule stays the card's
// (kept with that text), and the list of cards sets the gap between them.

/** A card or thread box drawn without its bottom padding and margin. */
export const kOpenBottom = { paddingBottom: 0, marginBottom: 0 };
/** What of a frame follows its last text: the bottom rule (of the pacing table too). */
export const kFrameEnd = kRuleWidth;
export const kTableEnd = kRuleWidth;
export const kCardBottom = { padding: kCardPadding, gap: kCardGap };
export const kThreadBottom = { padding: kThreadPadding, gap: kThreadGap };

/**
 * How much of a block that splits must fit on a page for it to start there:
 * enough for its first lines, so that it never leaves only its top edge
 * behind. For a card taller than a page, about a fifth of a page: its name,
 * meta line and first lines (a text splits only with two lines on either
 * side); for the pacing table, its first row. A block moved on for want of it
 * leaves at most that much of a page empty.
 */
export const kRoom = { card: 140, table: 120 } as const;

const badge = (color: string, backgroundColor: string) => ({
  ...text(600, 7, color),
  letterSpacing: 0.5,
  paddingVertical: 3,
  paddingHorizontal: 7,
  borderRadius: 8,
  backgroundColor,
  flexShrink: 0,
});

const pacingDot = (backgroundColor: string) => ({
  width: 8,
  height: 8,
  backgroundColor,
  marginTop: 3,
  marginRight: 12,
  flexShrink: 0,
});

const pacingTension = (color: string) => ({ ...text(600, 9, color), letterSpacing: 0.5, marginLeft: 12, flexShrink: 0 });

export const pdfStyles = StyleSheet.create({
  page: {
    ...text(400, 10, c.ink),
    lineHeight: 1.6,
    paddingTop: kPagePaddingTop,
    paddingBottom: kPagePaddingBottom,
    paddingLeft: 52,
    paddingRight: 52,
  },
  header: { paddingBottom: 24, borderBottomWidth: 1, borderBottomColor: c.rule, borderBottomStyle: 'solid', marginBottom: 32 },
  headerAppLabel: { ...text(600, 7, c.accent), letterSpacing: 2, marginBottom: 14 },
  headerTitle: { ...title(28, c.ink), lineHeight: 1.2, marginBottom: 8 },
  headerMeta: { ...text(400, 10, c.muted), lineHeight: 1.5 },
  sectionLabel: { ...title(9, c.accent), letterSpacing: 1.5, marginBottom: 12 },
  overallText: { ...text(400, 11, c.ink), lineHeight: 1.8, textAlign: 'justify' },
  fieldRow: { marginBottom: 14 },
  fieldKey: { ...text(600, 7, c.muted), letterSpacing: 0.8, marginBottom: 4 },
  fieldValue: { ...text(400, 10, c.ink), lineHeight: 1.65, textAlign: 'justify' },
  gapItemWrap: {
    paddingVertical: 6,
    paddingHorizontal: 10,
    backgroundColor: c.gapBackground,
    borderLeftWidth: 3,
    borderLeftColor: c.gapBar,
    borderLeftStyle: 'solid',
    marginBottom: 5,
  },
  gapItem: { ...text(400, 10, c.ink), lineHeight: 1.5 },
  thread: { paddingVertical: kThreadPadding, paddingHorizontal: 14, ...ruleBorder, borderRadius: 4, marginBottom: kThreadGap },
  threadHeader: { flexDirection: 'row', justifyContent: 'space-between', alignItems: 'flex-start', gap: 8, marginBottom: 6 },
  threadName: { ...title(12, c.ink), lineHeight: 1.3, flexGrow: 1, flexShrink: 1, flexBasis: 0 },
  badgeResolved: badge(c.resolvedText, c.resolvedBackground),
  badgeOpen: badge(c.openText, c.openBackground),
  threadMeta: { ...text(400, 9, c.muted), marginBottom: 6 },
  threadNotes: { ...text(400, 10, c.ink), lineHeight: 1.55, textAlign: 'justify' },
  charCard: { paddingVertical: kCardPadding, paddingHorizontal: 16, ...ruleBorder, borderRadius: 6, marginBottom: kCardGap },
  charName: { ...title(15, c.ink), lineHeight: 1.2, marginBottom: 4 },
  charMeta: { ...text(400, 9, c.muted), marginBottom: 10 },
  charArcWrap: { paddingBottom: 12, borderBottomWidth: 1, borderBottomColor: c.rule, borderBottomStyle: 'solid', marginBottom: 12 },
  charArc: { ...text(400, 10, c.ink), lineHeight: 1.65, textAlign: 'justify' },
  charDetailKey: { ...text(600, 7, c.muted), letterSpacing: 0.6, marginTop: 8, marginBottom: 4 },
  charDetailValue: { ...text(400, 10, c.ink), lineHeight: 1.55, textAlign: 'justify' },
  relRow: { flexDirection: 'row', flexWrap: 'wrap', marginTop: 6 },
  relTag: {
    ...text(400, 9, c.accent),
    backgroundColor: c.accentTint,
    paddingVertical: 3,
    paddingHorizontal: 8,
    borderRadius: 8,
    marginRight: 5,
    marginBottom: 5,
  },
  quoteBlock: {
    paddingVertical: 8,
    paddingHorizontal: 12,
    borderLeftWidth: 3,
    borderLeftColor: c.rule,
    borderLeftStyle: 'solid',
    marginBottom: 10,
  },
  quoteText: { ...italic(10, c.muted), lineHeight: 1.6 },
  pacingTable: { ...ruleBorder, borderRadius: 4 },
  pacingRow: { flexDirection: 'row', alignItems: 'flex-start', paddingVertical: 10, paddingHorizontal: 14 },
  pacingDivider: { height: 1, backgroundColor: c.rule, marginLeft: 14, marginRight: 14 },
  pacingDotHigh: pacingDot(c.accent),
  pacingDotMedium: pacingDot(c.muted),
  pacingDotLow: pacingDot(c.lightGrey),
  pacingCenter: { flexGrow: 1, flexShrink: 1, flexBasis: 0 },
  pacingChapter: { ...text(600, 11, c.ink), marginBottom: 3 },
  pacingNotes: { ...text(400, 10, c.muted), lineHeight: 1.5 },
  pacingTensionHigh: pacingTension(c.accent),
  pacingTensionMedium: pacingTension(c.muted),
  pacingTensionLow: pacingTension(c.lightGrey),
  emptyStateWrap: { paddingVertical: 12, paddingHorizontal: 16, ...ruleBorder, borderRadius: 4 },
  emptyState: italic(10, c.muted),
  footer: {
    position: 'absolute',
    bottom: 28,
    left: 52,
    right: 52,
    height: 20,
    flexDirection: 'row',
    justifyContent: 'space-between',
    alignItems: 'center',
    borderTopWidth: 1,
    borderTopColor: c.rule,
    borderTopStyle: 'solid',
    paddingTop: 8,
  },
  // One line of 8 points: at the page's 1.6 the line (12.8) would not fit the
  // footer's 11 points inside its padding, and the PDF layer drops such a line.
  footerText: { ...text(400, 8, c.muted), lineHeight: 1 },
});
