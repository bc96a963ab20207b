// Keeps a report that cannot be read from blanking the screen: a stored
// section that is not JSON makes the report view throw while it renders; the
// report is left out and the reader's text goes to the screen's banner.
import { Component, type ReactNode } from 'react';
import { rejectionText } from '../../bridge/rejectionText';

interface Props {
  onError: (text: string) => void;
  children: ReactNode;
}

export class ReportErrorBoundary extends Component<Props, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown) {
    this.props.onError(rejectionText(error));
  }

  render() {
    return this.state.failed ? null : this.props.children;
  }
}
