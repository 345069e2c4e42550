/*
 * Turns the XML of one or more NFC-e notes and a text of "name=value" parameters into DANFCE pages
 * for an 80 mm roll, which are printed, saved as PDF or previewed. Both public outputs go through
 * Executar, which applies the parameters, loads the note tables, builds the document, hands it to
 * the output and empties the tables. The tables held by dados_ are the shared state: parameters
 * configure that object, loading fills it, the QR code address is written back into its rows, and
 * the page builder reads it row by row. That order matters, since the parameters may replace the
 * object and the pages print whatever the rows then hold.
 */
#include "nfce/component/nfcNFCeDanfce.h"

#include "frame/core/Documentos.h"
#include "frame/reportengine/RelVisualizador.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <qrencode.h>

namespace nfc {

namespace {

// The viewer is one function-local static returned by reference, so replacing it through
// DefinirVisualizador changes the preview of every TnfcNFCeDanfce in the process. Until then it
// passes the document on to RelVisualiza.
TnfcNFCeDanfce::TVisualizador &Visualizador()
{
    static TnfcNFCeDanfce::TVisualizador v = [](const RelDocumento &doc, const QString &impressora) {
        RelVisualiza(doc, impressora);
    };
    return v;
}

const QString kFraseContingencia =
    QStringLiteral("DANFCE em Contingência - impresso em decorrência de problemas técnicos");

// Accepts "true" and "false" in any case, or an integer where anything but zero is true, so "-1"
// and "2" both give true. Empty text is an error here, which is why AplicarParametros tests for it
// before calling.
bool Logico(const QString &texto, const QString &diretorio)
{
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw EnfcNFCeReportException::CreateFmt(QStringLiteral("'%s' não é um valor lógico válido."), {texto}, diretorio);
    return n != 0;
}

// The whole text must be a number that fits an int: "3" passes, while "3 x", an empty text or an
// overflowing value raises the report exception.
int Inteiro(const QString &texto, const QString &diretorio)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EnfcNFCeReportException::CreateFmt(QStringLiteral("'%s' não é um número inteiro válido."), {texto}, diretorio);
    return n;
}

// ---- the roll ----

const double kLarguraRolo = 80;
// Taken off both sides: 80 - 2 * 2 leaves 76 mm for the column. Documento sets the same margin on
// the paper, so the two must change together.
const double kMargem = 2;
const double kLargura = kLarguraRolo - 2 * kMargem;

// Lines stacked down one column of the roll.
class Coluna
{
public:
    // Empty text adds nothing and takes no height, so callers can pass optional fields without
    // testing them first.
    void Texto(const QString &texto, double pontos = 7, bool negrito = false,
               Qt::Alignment alinhamento = Qt::AlignHCenter)
    {
        if (texto.isEmpty())
            return;
        const QFont fonte = RelFontePadrao(pontos, negrito);
        // The 1000 mm height is provisional. The item first works out its lines within the column
        // width, then gets their real height: three lines take three line heights, and the next
        // element starts right below.
        RelItem item = RelTexto(QRectF(0, y_, kLargura, 1000), texto, fonte, alinhamento | Qt::AlignTop, true);
        const double altura = RelAlturaLinhaMm(fonte) * double(item.linhasTexto().size());
        item.ret.setHeight(altura);
        bloco_ << item;
        y_ += altura;
    }
    // A caption on the left and its value on the right of one line.
    void Par(const QString &rotulo, const QString &valor, double pontos = 7, bool negrito = false)
    {
        const QFont fonte = RelFontePadrao(pontos, negrito);
        const double altura = RelAlturaLinhaMm(fonte);
        // The caption gets 70% of the width (53.2 mm) and the value the other 30% (22.8 mm). The
        // height is fixed at one line, unlike Texto, so long captions gain no extra room.
        bloco_ << RelTexto(QRectF(0, y_, kLargura * 0.7, altura), rotulo, fonte, Qt::AlignLeft | Qt::AlignVCenter);
        bloco_ << RelTexto(QRectF(kLargura * 0.7, y_, kLargura * 0.3, altura), valor, fonte,
                           Qt::AlignRight | Qt::AlignVCenter);
        y_ += altura;
    }
    void Separador()
    {
        y_ += 0.8;
        bloco_ << RelLinha(0, y_, kLargura, y_, 0.2, Qt::DashLine);
        y_ += 0.8;
    }
    // Centres a square box: a side of 36 mm starts at (76 - 36) / 2 = 20 mm. It uses 38 mm of
    // height, 1 mm of space above and 1 mm below. A null image takes no space.
    void Imagem(const QImage &imagem, double ladoMm)
    {
        if (imagem.isNull())
            return;
        bloco_ << RelImagem(QRectF((kLargura - ladoMm) / 2, y_ + 1, ladoMm, ladoMm), imagem,
                            RelAjusteImagem::Proporcional);
        y_ += ladoMm + 2;
    }
    // The block's size is set only here, from the height reached so far plus 1 mm, so this has to
    // be called after the last element is added.
    RelBloco Bloco()
    {
        bloco_.alturaMm = y_ + 1;
        bloco_.larguraMm = kLargura;
        return bloco_;
    }

private:
    RelBloco bloco_;
    // Next free position, in mm from the top of the block; each element added moves it down by the
    // height it used.
    double y_ = 0;
};

// Codes are compared as text, so "01" matches and "1" does not. A code outside the table is
// returned unchanged and printed as it stands, so a payment line never loses its caption.
QString FormaDePagamento(const QString &codigo)
{
    static const std::pair<const char *, const char *> formas[] = {
        {"01", "Dinheiro"},          {"02", "Cheque"},           {"03", "Cartão de Crédito"},
        {"04", "Cartão de Débito"},  {"05", "Crédito Loja"},     {"10", "Vale Alimentação"},
        {"11", "Vale Refeição"},     {"12", "Vale Presente"},    {"13", "Vale Combustível"},
        {"15", "Boleto Bancário"},   {"16", "Depósito Bancário"}, {"17", "Pagamento Instantâneo (PIX)"},
        {"18", "Transferência bancária, Carteira Digital"}, {"19", "Programa de fidelidade"},
        {"90", "Sem pagamento"},     {"99", "Outros"}};
    for (const auto &[c, nome] : formas)
        if (codigo == QLatin1String(c))
            return QString::fromUtf8(nome);
    return codigo;
}

// A 44-digit access key becomes eleven groups of four. A length that is no multiple of four leaves
// a shorter last group, and an empty key gives empty text.
QString ChaveEmGrupos(const QString &chave)
{
    QStringList g;
    for (qsizetype i = 0; i < chave.size(); i += 4)
        g << chave.mid(i, 4);
    return g.join(QLatin1Char(' '));
}

// Compares the printed text, not a number: only an empty value, "0" and "0,00" count as zero, so
// the check depends on the decimal comma of the table values.
bool Zero(const QString &valor) { return valor.isEmpty() || valor == QLatin1String("0") || valor == QLatin1String("0,00"); }

// Lays out the form of the note in row `linha` of "Dados", top to bottom. Its items and payments
// are found in their own tables by the note number. The height is known only once all the text is
// placed, which is why Documento chooses the paper afterwards.
RelBloco FormularioDanfce(const TnfcNFCeDanfceDados &dados, int linha, bool mensagemEletronica)
{
    const TnfcDanfceTabela &t = dados.Tabela(QStringLiteral("Dados"));
    auto v = [&](const char *campo) { return t.Valor(linha, QLatin1String(campo)); };
    const QString nNF = v("nNF");
    Coluna c;
    // The trade name heads the form when there is one, with the registered name beneath it;
    // otherwise the registered name is the heading and is not repeated.
    c.Texto(v("EmitFantasia").isEmpty() ? v("EmitNome") : v("EmitFantasia"), 8, true);
    if (!v("EmitFantasia").isEmpty())
        c.Texto(v("EmitNome"));
    c.Texto(QStringLiteral("CNPJ: %1  IE: %2").arg(FormataCpfCnpj(v("EmitCNPJ")), v("EmitIE")));
    c.Texto(QStringLiteral("%1, %2, %3 - %4").arg(v("EmitEnd"), v("EmitBairro"), v("EmitMun"), v("EmitUF")));
    c.Separador();
    c.Texto(QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), 7, true);
    if (!v("TarjaCancelada").isEmpty())
        c.Texto(v("TarjaCancelada"), 12, true);
    // In environment 2 the fixed homologation sentence is printed and the row's own phrase is
    // ignored; otherwise that phrase appears if it is not blank.
    if (v("tpAmb") == QLatin1String("2"))
        c.Texto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 7, true);
    else if (!v("FraseHomologacao").trimmed().isEmpty())
        c.Texto(v("FraseHomologacao").trimmed(), 7, true);
    if (!v("FraseContingencia").isEmpty()) {
        c.Texto(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), 8, true);
        c.Texto(v("FraseContingencia"));
    }
    c.Separador();

    const TnfcDanfceTabela &itens = dados.Tabela(QStringLiteral("DadosItens"));
    const std::vector<int> linhasItens = itens.LinhasDaNota(nNF);
    // The normal layout lists the items in all cases. The electronic message layout lists them
    // only when the row holds exactly "T"; the totals below are printed either way.
    if (!mensagemEletronica || v("ExibirDetalhamentoNFCe") == QLatin1String("T")) {
        c.Texto(QStringLiteral("Código  Descrição  Qtde  UN  Vl.Unit.  Vl.Total"), 6, true, Qt::AlignLeft);
        for (int i : linhasItens) {
            auto iv = [&](const char *campo) { return itens.Valor(i, QLatin1String(campo)); };
            c.Texto(QStringLiteral("%1 %2 %3").arg(iv("Item"), iv("ItemCodigo"), iv("ItemDescricao")), 6, false,
                    Qt::AlignLeft);
            c.Texto(QStringLiteral("%1 %2 x %3 = %4").arg(iv("ItemQuantidade"), iv("ItemUnidade"), iv("ItemVUnit"),
                                                         iv("ItemVTotal")),
                    6, false, Qt::AlignRight);
        }
        c.Separador();
    }
    // Counts item rows, not quantities: a single row with quantity 5 prints 1.
    c.Par(QStringLiteral("Qtde. total de itens"), QString::number(linhasItens.size()));
    c.Par(QStringLiteral("Valor total R$"), v("ValorTotProd"));
    if (!Zero(v("Desconto")))
        c.Par(QStringLiteral("Desconto R$"), v("Desconto"));
    if (!Zero(v("ValorAcrescimo")))
        c.Par(QStringLiteral("Acréscimos R$"), v("ValorAcrescimo"));
    c.Par(QStringLiteral("Valor a Pagar R$"), v("ValorTotNota"), 7, true);
    c.Par(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("VALOR PAGO R$"), 6, true);
    const TnfcDanfceTabela &pag = dados.Tabela(QStringLiteral("DadosPagamentos"));
    // Change is not summed: each payment row overwrites it, so the last row's value is printed,
    // and "0,00" stands when the note has no payment rows.
    QString troco = QStringLiteral("0,00");
    for (int i : pag.LinhasDaNota(nNF)) {
        c.Par(FormaDePagamento(pag.Valor(i, QStringLiteral("formaPagamento"))), pag.Valor(i, QStringLiteral("valorPago")));
        troco = pag.Valor(i, QStringLiteral("valorTroco"));
    }
    c.Par(QStringLiteral("Troco R$"), troco);
    c.Separador();

    c.Texto(QStringLiteral("Consulte pela Chave de Acesso em"), 7, true);
    c.Texto(v("URLChave"), 6);
    c.Texto(ChaveEmGrupos(v("CodBarra")), 6);
    c.Separador();
    if (v("DestCNPJ").isEmpty()) {
        c.Texto(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO"), 7, true);
    } else {
        // The raw length tells the document kind, 11 characters for a CPF and otherwise a CNPJ, so
        // DestCNPJ must hold bare digits here and be formatted only for printing.
        c.Texto(QStringLiteral("CONSUMIDOR - %1 %2").arg(v("DestCNPJ").size() == 11 ? QStringLiteral("CPF")
                                                                                      : QStringLiteral("CNPJ"),
                                                          FormataCpfCnpj(v("DestCNPJ"))),
                7, true);
        c.Texto(v("DestNome"));
        if (!v("DestLogradouro").isEmpty())
            c.Texto(QStringLiteral("%1, %2, %3 - %4").arg(v("DestEnd"), v("DestBairro"), v("DestMun"), v("DestUF")));
    }
    c.Separador();
    c.Texto(QStringLiteral("NFC-e nº %1 Série %2 %3").arg(nNF, v("Serie"), v("DtEmissao")), 7, true);
    // The authorization protocol takes precedence; the EPEC protocol is shown only while the note
    // has none.
    if (!v("nProt").isEmpty()) {
        c.Texto(QStringLiteral("Protocolo de autorização: %1").arg(v("nProt")));
        c.Texto(QStringLiteral("Data de autorização: %1").arg(XmlParaDataBr(v("dhRecbto"))));
    } else if (!v("nProtEpec").isEmpty()) {
        c.Texto(QStringLiteral("Protocolo EPEC: %1").arg(v("nProtEpec")));
    }
    // URLQRCode is not part of what is computed here: PrepararDados must have written it into this
    // row already. With an empty address no image is placed.
    c.Imagem(ImagemQRCode(v("URLQRCode")), 36);
    c.Texto(v("IdentificacaoVia"));
    c.Texto(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012) R$ %1").arg(v("ValorTotTrib")), 6);
    if (!v("ObsContribuinte").trimmed().isEmpty() || !v("ContinuaObsContribuinte").isEmpty()) {
        c.Separador();
        c.Texto(v("ObsContribuinte").trimmed(), 6, false, Qt::AlignLeft);
        c.Texto(v("ContinuaObsContribuinte"), 6, false, Qt::AlignLeft);
    }
    c.Texto(v("TextoLivre"), 6, false, Qt::AlignLeft);
    return c.Bloco();
}

} // namespace

// Returns a null image for empty text or when the library cannot encode it, for instance because
// it is too long for a symbol. Coluna::Imagem then skips it.
QImage ImagemQRCode(const QString &texto, int modulo)
{
    if (texto.isEmpty())
        return {};
    const QByteArray dados = texto.toUtf8();
    // Version 0 lets qrencode pick the smallest symbol that holds the text at error correction
    // level M, so the width is known only after encoding.
    QRcode *qr = QRcode_encodeString8bit(dados.constData(), 0, QR_ECLEVEL_M);
    if (!qr)
        return {};
    // The four light modules on each side are the quiet zone that readers need to find the symbol.
    // A 21-module symbol with `modulo` 4 gives (21 + 8) * 4 = 116 pixels a side.
    const int borda = 4;
    const int lado = (qr->width + 2 * borda) * modulo;
    QImage img(lado, lado, QImage::Format_Mono);
    // In this one-bit format pixels are indexes into the colour table: everything starts as 1,
    // white, and the loop below only has to set the dark modules to 0.
    img.fill(1);
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
    // Only the lowest bit of each qrencode byte says whether the module is dark; the other bits
    // describe its role, so the mask is needed. Each dark module is drawn as a square of `modulo`
    // by `modulo` pixels.
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                for (int dy = 0; dy < modulo; ++dy)
                    for (int dx = 0; dx < modulo; ++dx)
                        img.setPixel((x + borda) * modulo + dx, (y + borda) * modulo + dy, 0);
    // The symbol was allocated by the library and must go back through its own release function,
    // once the pixels have been copied.
    QRcode_free(qr);
    return img.convertToFormat(QImage::Format_RGB32);
}

// Starting with a version ensures that dados_ exists before any other method uses it.
TnfcNFCeDanfce::TnfcNFCeDanfce() { SetVersao(vm60); }

void TnfcNFCeDanfce::DefinirVisualizador(TVisualizador visualizador) { Visualizador() = std::move(visualizador); }

// Replaces the data object, so loaded tables and options set on the old one are lost and
// references to it dangle. Any version other than vm60 gets the 5.0 data object.
void TnfcNFCeDanfce::SetVersao(TVersaoManual versao)
{
    versao_ = versao;
    if (versao == vm60)
        dados_ = std::make_unique<TnfcNFCeDanfceDados60>();
    else
        dados_ = std::make_unique<TnfcNFCeDanfceDados50>();
    dados_->FraseContingencia = kFraseContingencia;
    dados_->FraseHomologacao = QStringLiteral("SEM VALOR FISCAL");
}

// Finds the first line with that name, ignoring case and surrounding spaces. Only the first "="
// splits the line, so "A = x=y" gives "x=y" and addresses with query values survive. A missing
// name and an empty value both return empty text, which callers cannot tell apart.
QString TnfcNFCeDanfce::Parametro(const QString &nome) const
{
    for (const QString &linha : impressao_.Parametros.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const auto igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

void TnfcNFCeDanfce::AplicarParametros()
{
    auto p = [this](const char *nome) { return Parametro(QLatin1String(nome)); };
    // Must come before the reference `d` is taken, because SetVersao destroys the object it would
    // refer to.
    if (const QString v = p("VersaoManual"); !v.isEmpty())
        SetVersao(StrToVersaoManual(v));
    TnfcNFCeDanfceDados &d = *dados_;
    d.DiretorioLogErro = DiretorioLogErro;
    // Parameters read without a test, here and below, overwrite the earlier setting even when
    // absent, leaving it empty. Those guarded by isEmpty keep the value the object already had,
    // which matters when one instance is used for several prints.
    modeloNormal_ = p("ModeloDanfce");
    modeloMensagem_ = p("ModeloDanfceMensagemEletronica");
    impressao_.Logotipo = p("LogotipoEmitente");
    d.FraseContingencia = p("FraseContingencia");
    d.FraseHomologacao = p("FraseHomologacao");
    d.ProtocoloEPEC = p("ProtocoloEPEC");
    d.DataHoraEPEC = p("DataHoraEPEC");
    d.LineDelimiter = p("LineDelimiter");
    urlProducao_ = p("URLSefazProd");
    urlHomologacao_ = p("URLSefazHom");
    token_ = p("TokenNFCe");
    idToken_ = p("IdTokenNFCe");
    // Only the exact text "1" turns this on; unlike the options read through Logico, "true" does
    // not.
    d.ImprimirTarjaCancelada = p("ImprimirTarjaCancelada") == QLatin1String("1");
    if (const QString v = p("ExibirDetalhamento"); !v.isEmpty())
        d.ExibirDetalhamento = Logico(v, DiretorioLogErro);
    if (const QString v = p("ImprimirVolume"); !v.isEmpty())
        d.ImprimirVolume = Logico(v, DiretorioLogErro);
    if (const QString v = p("QtdeCopias"); !v.isEmpty())
        impressao_.Copias = Inteiro(v, DiretorioLogErro);
    if (const QString v = p("InfCplMaxCol"); !v.isEmpty())
        d.InfCplMaxCol = Inteiro(v, DiretorioLogErro);
    if (const QString v = p("InfCplMaxRow"); !v.isEmpty())
        d.InfCplMaxRow = Inteiro(v, DiretorioLogErro);
    if (const QString v = p("ValidarRegrasNegocio"); !v.isEmpty())
        d.ValidarRegrasNegocio = Logico(v, DiretorioLogErro);
    // Anything other than "2" or "3", including a missing parameter, falls back to format 1.
    const QString formato = p("FormatoExportacao");
    impressao_.FormatoExportacao =
        formato == QLatin1String("2") ? 2 : formato == QLatin1String("3") ? 3 : 1;

    // The note's own tpImp chooses the model file: absent, 0 or 4 takes the normal one, 5 the
    // electronic message one, and another number such as 1 is refused.
    bool ok = false;
    const QString tpImp = ExtrairValorTag(QStringLiteral("tpImp"), impressao_.Xml);
    const int formatoDanfce = tpImp.isEmpty() ? 0 : tpImp.toInt(&ok);
    QString modelo;
    if (formatoDanfce == 0 || formatoDanfce == 4)
        modelo = modeloNormal_;
    else if (formatoDanfce == 5)
        modelo = modeloMensagem_;
    else
        throw EnfcNFCeReportException(
            QStringLiteral("Formato de DANFCE desconhecido [Utilizar: 4 - Normal ou 5 - Mensagem Eletrônica]"),
            DiretorioLogErro);
    impressao_.ArquivoModelo = modelo.isEmpty() ? QString() : ResolverCaminho(modelo);
    impressao_.Impressora = p("Impressora");
    impressao_.SalvarComo = p("SalvarComo");
    // An empty path is not a file either, so a print without a configured model stops here, before
    // any data is loaded.
    if (!QFileInfo(impressao_.ArquivoModelo).isFile())
        throw EnfcNFCeReportException::CreateFmt(QStringLiteral("Arquivo \"%s\" não encontrado."),
                                                 {impressao_.ArquivoModelo}, DiretorioLogErro);
}

// Builds the address for one row of "Dados"; a negative `linha` means the last row. It needs
// loaded tables as well as the addresses and token set by AplicarParametros.
QString TnfcNFCeDanfce::GerarUrlQRCode(int linha)
{
    // The model may stand anywhere among the advanced parameters.
    QString modelo;
    // ParamsAvancados is itself a list of "name=value" items parted by semicolons. The loop does
    // not stop at a match, so the last ModeloQrCode wins, whereas Parametro takes the first. If
    // none is found, the ini file decides.
    for (const QString &item : Parametro(QStringLiteral("ParamsAvancados")).split(QLatin1Char(';'))) {
        const auto igual = item.indexOf(QLatin1Char('='));
        if (igual > 0 && item.left(igual).trimmed().compare(QLatin1String("ModeloQrCode"), Qt::CaseInsensitive) == 0)
            modelo = item.mid(igual + 1).trimmed();
    }
    if (modelo.isEmpty())
        modelo = LerIni(ArquivoQrCodeIni.isEmpty() ? DiretorioAplicacao() + QStringLiteral("qrcode.ini") : ArquivoQrCodeIni,
                        QStringLiteral("modeloqrcode"), QStringLiteral("modelo"));
    const TnfcDanfceTabela &t = dados_->Tabela(QStringLiteral("Dados"));
    const int l = linha < 0 ? t.RecordCount() - 1 : linha;
    auto v = [&t, l](const char *campo) { return t.Valor(l, QLatin1String(campo)); };
    // Version 2 needs both vm60 and a model other than "100", so under vm60 an empty model also
    // leads here. Other manual versions use "100" whatever the model says. The two calls differ in
    // their data: version 2 takes the issue date as it is and also tpEmis, while "100" takes the
    // date in hexadecimal.
    if (modelo != QLatin1String("100") && versao_ == vm60)
        return GerarParametrosQRCodeV2(v("CodBarra"), QStringLiteral("2"), v("DestCNPJ"), v("EmitCNPJ"),
                                       v("DtEmissaoFormatoOriginal"), v("ValorTotNota"), v("ValorIcms"),
                                       TextoParaHex(v("digestValue")), v("tpAmb"), urlHomologacao_, idToken_, token_,
                                       urlProducao_, v("tpEmis"), SufixoCSCHomologacao);
    return GerarParametrosQRCode(v("CodBarra"), QStringLiteral("100"), v("DestCNPJ"), v("EmitCNPJ"),
                                 TextoParaHex(v("DtEmissaoFormatoOriginal")), v("ValorTotNota"), v("ValorIcms"),
                                 TextoParaHex(v("digestValue")), v("tpAmb"), urlHomologacao_, idToken_, token_,
                                 urlProducao_, SufixoCSCHomologacao);
}

QString TnfcNFCeDanfce::GerarJsonDados() const
{
    return dados_->GerarJsonDados({"Dados", "DadosItens", "DadosCobranca", "DadosNFeReferenciada",
                                   "DadosNF1AReferenciada", "DadosNFProdutorRuralReferenciada",
                                   "DadosCupomFiscalReferenciado", "DadosCTeReferenciado", "DadosPagamentos"});
}

void TnfcNFCeDanfce::PrepararDados()
{
    if (impressao_.Xml.isEmpty())
        throw EnfcNFCeReportException(QStringLiteral("XML para impressão da Danfce está vazio."), DiretorioLogErro);
    dados_->Xml = impressao_.Xml;
    dados_->CarregarDados(impressao_.Parametros);
    // Each note's page carries its own QR code (a DANFCE without it, or with
    // another note's, is no DANFCE); the QR lines of the parameters are the
    // current note's, the last one loaded.
    TnfcDanfceTabela &dados = dados_->Tabela(QStringLiteral("Dados"));
    // Stops before the last row, whose address is also needed for the parameters and is set
    // further down. With three notes, rows 0 and 1 are filled here and row 2 afterwards.
    for (int i = 0; i + 1 < dados.RecordCount(); ++i)
        dados.Definir(i, QStringLiteral("URLQRCode"), GerarUrlQRCode(i));
    const QString qr = GerarUrlQRCode();
    // One pair of QR lines: those of an earlier print are replaced.
    QStringList linhas = impressao_.Parametros.split(QRegularExpression(QStringLiteral("\r?\n")));
    linhas.removeIf([](const QString &l) {
        return l.startsWith(QLatin1String("Barcode=")) || l.startsWith(QLatin1String("Barcode2="));
    });
    // Parameters ending in a line break split into a trailing empty entry; dropping it keeps the
    // new pair directly after the last real line.
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    linhas << QStringLiteral("Barcode=") + qr << QStringLiteral("Barcode2=") + qr;
    impressao_.Parametros = linhas.join(QStringLiteral("\r\n"));
    // Has to precede GerarJsonDados, otherwise the report data would lack the last note's QR
    // address.
    dados.Definir(QStringLiteral("URLQRCode"), qr);
    impressao_.DadosRelatorio = GerarJsonDados();
}

void TnfcNFCeDanfce::EncerrarDados() { dados_->EsvaziarTabelas(); }

RelDocumento TnfcNFCeDanfce::Documento() const
{
    // The model file does not supply the drawing: it is only searched for the marker
    // "leiaute=mensagem", in any case, to choose between the two layouts. If it cannot be opened,
    // the normal layout is used.
    QFile f(impressao_.ArquivoModelo);
    const bool mensagem = f.open(QIODevice::ReadOnly) &&
                          QString::fromUtf8(f.readAll()).contains(QLatin1String("leiaute=mensagem"), Qt::CaseInsensitive);
    QList<RelBloco> formularios;
    double altura = 0;
    const TnfcDanfceTabela &t = dados_->Tabela(QStringLiteral("Dados"));
    for (int i = 0; i < t.RecordCount(); ++i) {
        formularios << FormularioDanfce(*dados_, i, mensagem);
        // All pages share one paper, so it takes the tallest form: forms of 150 and 180 mm both
        // get a page of 180 + 2 * 2 = 184 mm.
        altura = std::max(altura, formularios.last().alturaMm);
    }
    RelPapel papel = RelPapel::Personalizado(kLarguraRolo, altura + 2 * kMargem);
    papel.margensMm = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    RelDisposicao um;
    um.linhas = 1;
    return RelDistribui(papel, formularios, um, QStringLiteral("DANFCE"));
}

template <class Fn> void TnfcNFCeDanfce::Executar(Fn saida)
{
    // Errors caught here leave as a plain EnfcException carrying the original message and this
    // object's log directory, so callers of Imprimir and Visualizar should not rely on the more
    // specific type.
    try {
        AplicarParametros();
        PrepararDados();
        saida(Documento());
        EncerrarDados();
    } catch (const EnfcException &e) {
        throw EnfcException(e.Message(), DiretorioLogErro);
    } catch (const std::exception &e) {
        throw EnfcException(QString::fromUtf8(e.what()), DiretorioLogErro);
    }
}

void TnfcNFCeDanfce::Imprimir()
{
    // A non-empty SalvarComo replaces printing: the PDF is written and the printer and number of
    // copies are not used. Both functions report failure through their result and `erro`, which is
    // turned into an exception so that Executar handles it like the others.
    Executar([this](const RelDocumento &doc) {
        QString erro;
        const bool ok = impressao_.SalvarComo.isEmpty()
                            ? RelImprime(doc, impressao_.Impressora, false, impressao_.Copias, &erro)
                            : RelSalvaPdf(doc, impressao_.SalvarComo, &erro);
        if (!ok)
            throw EnfcNFCeReportException(erro, DiretorioLogErro);
    });
}

void TnfcNFCeDanfce::Visualizar()
{
    // The viewer is looked up at each call, so one set after this object was created is still
    // used. SalvarComo and the number of copies play no part in a preview.
    Executar([this](const RelDocumento &doc) { Visualizador()(doc, impressao_.Impressora); });
}

} // namespace nfc
