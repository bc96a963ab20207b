// The pieces every block of the report is made of: a section with its label,
// a field row, a quotation. A label keeps some of what follows it on its page,
// so it never ends a page alone.
import { Text, View } from '@react-pdf/renderer';
import type { ReactNode } from 'react';
import { pdfStyles } from './pdfStyles';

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

/** A label over its value; `children` replaces the value (gap boxes, quotations). */
export function FieldRow({ label, value, children }: { label: string; value?: string; children?: ReactNode }) {
  return (
    <View style={pdfStyles.fieldRow}>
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
    <View style={pdfStyles.quoteBlock}>
      <Text style={pdfStyles.quoteText}>{`"${quote}"`}</Text>
    </View>
  );
}
