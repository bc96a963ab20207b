// The report's A4 page: its content flows onto as many pages as it needs,
// packed by the PDF layer's newer engine, which measures the content once
// and then fills page after page (its older one lays the rest of a flow out
// again for each page, in time that grows with the square of its length).
import { Page } from '@react-pdf/renderer';
import type { ReactNode } from 'react';
import { pdfStyles } from './pdfStyles';

export function ReportPage({ children }: { children: ReactNode }) {
  return (
    <Page size="A4" style={pdfStyles.page} experimentalPagination>
      {children}
    </Page>
  );
}
