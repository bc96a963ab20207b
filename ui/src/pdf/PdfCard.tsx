// The one rule every card of the report follows, whatever it holds (a
// character, a plot thread, a finding, a voice, a theme): a card that fits on
// a page is printed whole on one page, moving to the next page when it does
// not fit in what is left of this one. Only a card taller than a page splits
// (the writer lays it out again so, pdfWriter.tsx), its name repeated at the
// top of each page it runs on to.
import { View } from '@react-pdf/renderer';
import type { ReactNode } from 'react';
import { kOpenBottom, pdfStyles } from './pdfStyles';

type PdfStyle = (typeof pdfStyles)[keyof typeof pdfStyles];

interface PdfCardProps {
  /** The card's box: `charCard` or `thread`. */
  style: PdfStyle;
  /** What names the card, at its top. */
  name: ReactNode;
  /** Laid out across pages, for a card taller than a page. */
  splits: boolean;
  children: ReactNode;
}

export function PdfCard({ style, name, splits, children }: PdfCardProps) {
  return (
    <View style={[style, kOpenBottom]} wrap={splits}>
      <View fixed={splits}>{name}</View>
      {children}
    </View>
  );
}
