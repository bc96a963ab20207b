// The PDF report's title face, Fraunces 600 (Latin), shipped with the interface
// so that laying out a report never needs the network.
import frauncesTitleUrl from '@fontsource/fraunces/files/fraunces-latin-600-normal.woff?url';

export const kTitleFontFamily = 'Fraunces';
export const kTitleFontUrl: string = frauncesTitleUrl;
