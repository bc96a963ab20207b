// The pieces every block of the report is made of: a heading, a list of
// cards, a field row, a quotation, a gap box.
//
// Where pages break (see pdfStyles.ts): a box that holds a single text is
// drawn by the text itself, so that it splits between its lines with its
// edges on the first and last; a card's last text carries the card's bottom
// padding, and its rule stays with it. A label keeps some of what follows it
// on its page, so it never ends a page alone; a label with a short value
// moves as one piece.
import { Fragment, type ReactNode } from 'react';
import { Text, View, type TextProps } from '@react-pdf/renderer';
import { withinLines } from './keepsWhole';
import { kFrameEnd, pdfStyles } from './pdfStyles';
import { unspacedHangul } from './unspacedHangul';

type PdfStyle = (typeof pdfStyles)[keyof typeof pdfStyles];

const kLabelKeepsFollowing = 36;
// A value this short moves with its label rather than split from it.
const kShortValueLines = 4;

/** A section's label, or a heading inside a section such as the chapter of a finding. */
export function PdfHeading({ text }: { text: string }) {
  return (
    <Text style={pdfStyles.sectionLabel} minPresenceAhead={kLabelKeepsFollowing}>
      {unspacedHangul(text)}
    </Text>
  );
}

/**
 * The bottom of the card a text ends: the card's padding below it, which the
 * text carries as margin. Null for a text that does not end its card.
 */
export type CardEnd = { padding: number } | null;

/** The margin below a text (its own, and the card's padding when it ends one) and the rule kept with it. */
export function closing(ownMargin: number, end: CardEnd): Pick<TextProps, 'minPresenceAhead'> & { margin: { marginBottom: number } } {
  return { margin: { marginBottom: ownMargin + (end?.padding ?? 0) }, minPresenceAhead: end ? kFrameEnd : 0 };
}

/** What follows starts on this page only when at least `points` of it fit here. */
export function RoomAhead({ points }: { points: number }) {
  return <View minPresenceAhead={points} />;
}

/** A card in a list, and the room it asks for to start on a page (none for one kept whole). */
interface ListedCard {
  node: ReactNode;
  room: number;
}

/**
 * Cards one under another, `gap` apart. A card that may split starts on the
 * page the one before it ends on only when at least its room fits there; else
 * it begins the next page.
 */
export function CardList({ gap, cards }: { gap: number; cards: ListedCard[] }) {
  // A marker (without room for a card kept whole) stands between every two
  // cards, half the gap on either side of it.
  return (
    <>
      {cards.length > 0 && <RoomAhead points={cards[0].room} />}
      <View style={{ rowGap: gap / 2 }}>
        {cards.map((card, index) => (
          <Fragment key={index}>
            {index > 0 && <RoomAhead points={card.room} />}
            {card.node}
          </Fragment>
        ))}
      </View>
    </>
  );
}

interface LabelledTextProps {
  label: string;
  value: string;
  labelStyle: PdfStyle;
  valueStyle: PdfStyle;
  /** The value's own margin below it. */
  valueMargin: number;
  /** How much of the value the label keeps with it on its page. */
  keepsFollowing: number;
  end: CardEnd;
}

/** A label over its value; a short value moves with its label as one piece. */
export function LabelledText({ label, value, labelStyle, valueStyle, valueMargin, keepsFollowing, end }: LabelledTextProps) {
  const { margin, minPresenceAhead } = closing(valueMargin, end);
  const valueText = <Text style={[valueStyle, margin]}>{value}</Text>;
  if (withinLines([value], kShortValueLines)) {
    return (
      <View wrap={false} minPresenceAhead={minPresenceAhead}>
        <Text style={labelStyle}>{unspacedHangul(label)}</Text>
        {valueText}
      </View>
    );
  }
  return (
    <>
      <Text style={labelStyle} minPresenceAhead={keepsFollowing}>
        {unspacedHangul(label)}
      </Text>
      <Text style={[valueStyle, margin]} minPresenceAhead={minPresenceAhead}>
        {value}
      </Text>
    </>
  );
}

/** A field row: a label over its value, the row's margin below. */
export function FieldRow({ label, value, end = null }: { label: string; value: string; end?: CardEnd }) {
  return (
    <LabelledText
      label={label}
      value={value}
      labelStyle={pdfStyles.fieldKey}
      valueStyle={pdfStyles.fieldValue}
      valueMargin={pdfStyles.fieldRow.marginBottom}
      keepsFollowing={kLabelKeepsFollowing}
      end={end}
    />
  );
}

/** A value without a label, such as the notes over a section's cards. */
export function UnlabelledRow({ value }: { value: string }) {
  return <Text style={[pdfStyles.fieldValue, pdfStyles.fieldRow]}>{value}</Text>;
}

interface RowBoxProps {
  text: string;
  /** The last box of a field row: the row's margin follows it. */
  endsRow?: boolean;
  end?: CardEnd;
}

/** A field row whose value is a list of boxes (gap boxes, quotations); the label moves with the first. */
export function FieldRowOfBoxes({ label, texts, Box, end = null }: { label: string; texts: string[]; Box: (props: RowBoxProps) => ReactNode; end?: CardEnd }) {
  const boxes = texts.map((text, index) => {
    const last = index === texts.length - 1;
    return <Box key={index} text={text} endsRow={last} end={last ? end : null} />;
  });
  const labelText = <Text style={pdfStyles.fieldKey}>{unspacedHangul(label)}</Text>;
  if (withinLines(texts.slice(0, 1), kShortValueLines)) {
    return (
      <>
        <View wrap={false} minPresenceAhead={texts.length === 1 && end ? kFrameEnd : 0}>
          {labelText}
          {boxes[0]}
        </View>
        {boxes.slice(1)}
      </>
    );
  }
  return (
    <>
      <Text style={pdfStyles.fieldKey} minPresenceAhead={kLabelKeepsFollowing}>
        {unspacedHangul(label)}
      </Text>
      {boxes}
    </>
  );
}

interface BoxEdges {
  paddingVertical: number;
  paddingHorizontal: number;
  borderWidth?: number;
  borderLeftWidth?: number;
}

/**
 * The padding of a box drawn by its own text. The PDF layer sets a text inside
 * its padding but not inside its rules, so the rules' width moves from the
 * far side's padding to the near side's: the text sits where it would in a
 * box around it, on lines as wide.
 */
export function textInBox(box: BoxEdges) {
  const left = box.borderLeftWidth ?? box.borderWidth ?? 0;
  const top = box.borderWidth ?? 0;
  return {
    paddingTop: box.paddingVertical + top,
    paddingBottom: box.paddingVertical - top,
    paddingLeft: box.paddingHorizontal + left,
    paddingRight: box.paddingHorizontal - left,
  };
}

// The margin below a box, and the row's when it ends one.
const boxMargin = (ownMargin: number, endsRow: boolean) => ownMargin + (endsRow ? pdfStyles.fieldRow.marginBottom : 0);

export function QuoteBlock({ text, endsRow = false, end = null }: RowBoxProps) {
  const { margin, minPresenceAhead } = closing(boxMargin(pdfStyles.quoteBlock.marginBottom, endsRow), end);
  return (
    <Text style={[pdfStyles.quoteBlock, pdfStyles.quoteText, textInBox(pdfStyles.quoteBlock), margin]} minPresenceAhead={minPresenceAhead}>
      {`"${text}"`}
    </Text>
  );
}

export function GapBox({ text, endsRow = false, end = null }: RowBoxProps) {
  const { margin, minPresenceAhead } = closing(boxMargin(pdfStyles.gapItemWrap.marginBottom, endsRow), end);
  return (
    <Text style={[pdfStyles.gapItemWrap, pdfStyles.gapItem, textInBox(pdfStyles.gapItemWrap), margin]} minPresenceAhead={minPresenceAhead}>
      {text}
    </Text>
  );
}
