// The pieces every block of the report is made of: a section with its label,
// a field row, a quotation. A label keeps some of what follows it on its page,
// so it never ends a page alone; a card's last row keeps the card's bottom
// edge on its page.
import { Text, View } from '@react-pdf/renderer';
import type { ReactNode } from 'react';
import { keepsWhole } from './keepsWhole';
import { kCardEnd, pdfStyles } from './pdfStyles';

const kLabelKeepsFollowing = 36;

export function PdfSection({ label, newPage, children }: { label: string; newPage: boolean; children: ReactNode }) {
  return (
    <View style={pdfStyles.section} break={newPage}>
      <Text style={pdfStyles.sectionLabel} minPresenceAhead={kLabelKeepsFollowing}>
        {label}
      </Text>
      {children}
    </View>
  );
}

/** A heading inside a section, such as the chapter of a finding. */
export function PdfHeading({ text }: { text: string }) {
  return (
    <Text style={pdfStyles.sectionLabel} minPresenceAhead={kLabelKeepsFollowing}>
      {text}
    </Text>
  );
}

export interface FieldRowProps {
  label: string;
  value?: string;
  /** Replaces the value (gap boxes, quotations). */
  children?: ReactNode;
  /** The last row of a card, which goes on to the next page with the card's bottom edge. */
  lastInCard?: boolean;
}

/** A label over its value. */
export function FieldRow({ label, value, children, lastInCard = false }: FieldRowProps) {
  return (
    <View style={pdfStyles.fieldRow} minPresenceAhead={lastInCard ? kCardEnd : 0}>
      <Text style={pdfStyles.fieldKey} minPresenceAhead={kLabelKeepsFollowing}>
        {label}
      </Text>
      {children ?? <Text style={pdfStyles.fieldValue}>{value}</Text>}
    </View>
  );
}

/** A value without a label, such as the notes over a section's cards. */
export function UnlabelledRow({ value }: { value: string }) {
  return (
    <View style={pdfStyles.fieldRow}>
      <Text style={pdfStyles.fieldValue}>{value}</Text>
    </View>
  );
}

export function QuoteBlock({ quote }: { quote: string }) {
  return (
    <View style={pdfStyles.quoteBlock} wrap={!keepsWhole([quote])}>
      <Text style={pdfStyles.quoteText}>{`"${quote}"`}</Text>
    </View>
  );
}
