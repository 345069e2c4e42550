// Lays bands out into pages, and forms into cells of pages.
#include "frame/reportengine/Relatorio.h"

#include <algorithm>
#include <cmath>

namespace {

void colocaBloco(RelPagina &pagina, const RelBloco &bloco, QPointF origem)
{
    for (RelItem item : bloco.itens) {
        item.ret.translate(origem);
        pagina.itens << item;
    }
}

QString chaveTexto(const QVariant &v)
{
    // Compared as shown, so 1 and 1.0 or a date and its date-time fall together.
    return RelFormataValor(v);
}

class Diagramador {
public:
    Diagramador(const RelBandas &b) : m_b(b), m_area(b.papel.areaUtilMm())
    {
        RelContexto ctx;
        ctx.fonte = b.fonte;
        if (b.cabecalhoPagina)
            m_altCabecalho = std::max(0.0, b.cabecalhoPagina(ctx).alturaMm);
        if (b.rodapePagina)
            m_altRodape = std::max(0.0, b.rodapePagina(ctx).alturaMm);
    }

    RelDocumento executa()
    {
        novaPagina();
        const int linhas = m_b.fonte ? m_b.fonte->linhas() : 0;
        const int niveis = int(m_b.grupos.size());
        RelContexto base;
        base.fonte = m_b.fonte;

        if (m_b.tituloBanda) {
            RelContexto ctx = base;
            ctx.inicio = 0;
            ctx.fim = linhas - 1;
            coloca(m_b.tituloBanda(ctx));
        }

        QList<QString> chaves(niveis);
        QList<int> inicios(niveis, 0);
        for (int l = 0; l < linhas; ++l) {
            RelContexto atual = base;
            atual.linha = atual.inicio = atual.fim = l;
            int quebra = niveis; // first level whose key changed
            for (int n = 0; n < niveis; ++n) {
                const QString k = m_b.grupos[n].chave ? chaveTexto(m_b.grupos[n].chave(atual)) : QString();
                if (l == 0 || k != chaves[n]) {
                    quebra = std::min(quebra, n);
                }
                if (n >= quebra)
                    chaves[n] = k;
            }
            if (l == 0)
                quebra = 0;
            if (l > 0)
                fechaGrupos(quebra, inicios, l - 1);
            // A group header keeps company with its first detail line.
            QList<RelBloco> cabecalhos;
            for (int n = quebra; n < niveis; ++n) {
                inicios[n] = l;
                if (m_b.grupos[n].cabecalho) {
                    RelContexto ctx = atual;
                    ctx.nivel = n;
                    cabecalhos << m_b.grupos[n].cabecalho(ctx);
                }
            }
            const RelBloco detalhe = m_b.detalhe ? m_b.detalhe(atual) : RelBloco();
            if (!cabecalhos.isEmpty()) {
                double juntos = detalhe.alturaMm;
                for (const RelBloco &c : cabecalhos)
                    juntos += c.alturaMm;
                if (m_y + juntos > limite() + 1e-6 && m_y > topo() + 1e-6)
                    novaPagina();
                for (const RelBloco &c : cabecalhos)
                    coloca(c);
            }
            coloca(detalhe);
        }
        if (linhas > 0)
            fechaGrupos(0, inicios, linhas - 1);

        if (m_b.resumo) {
            RelContexto ctx = base;
            ctx.inicio = 0;
            ctx.fim = linhas - 1;
            ctx.linha = linhas - 1;
            coloca(m_b.resumo(ctx));
        }
        return finaliza();
    }

private:
    double topo() const { return m_area.top() + m_altCabecalho; }
    double limite() const { return m_area.bottom() - m_altRodape; }

    void novaPagina()
    {
        m_doc.paginas << RelPagina();
        m_y = topo();
    }

    void coloca(const RelBloco &bloco)
    {
        if (bloco.alturaMm <= 0 && bloco.itens.isEmpty())
            return;
        // A block taller than a whole page still goes on a fresh page (and
        // is cut there) rather than asking for new pages for ever.
        if (m_y + bloco.alturaMm > limite() + 1e-6 && m_y > topo() + 1e-6)
            novaPagina();
        colocaBloco(m_doc.paginas.last(), bloco, QPointF(m_area.left(), m_y));
        m_y += std::max(0.0, bloco.alturaMm);
    }

    void fechaGrupos(int ate, const QList<int> &inicios, int ultima)
    {
        for (int n = int(m_b.grupos.size()) - 1; n >= ate; --n) {
            if (!m_b.grupos[n].rodape)
                continue;
            RelContexto ctx;
            ctx.fonte = m_b.fonte;
            ctx.nivel = n;
            ctx.inicio = inicios[n];
            ctx.fim = ctx.linha = ultima;
            coloca(m_b.grupos[n].rodape(ctx));
        }
    }

    RelDocumento finaliza()
    {
        const int total = int(m_doc.paginas.size());
        for (int p = 0; p < total; ++p) {
            RelContexto ctx;
            ctx.fonte = m_b.fonte;
            ctx.pagina = p + 1;
            ctx.paginas = total;
            if (m_b.cabecalhoPagina)
                colocaBloco(m_doc.paginas[p], m_b.cabecalhoPagina(ctx), m_area.topLeft());
            if (m_b.rodapePagina)
                colocaBloco(m_doc.paginas[p], m_b.rodapePagina(ctx), QPointF(m_area.left(), limite()));
        }
        m_doc.titulo = m_b.titulo;
        m_doc.papel = m_b.papel;
        return m_doc;
    }

    const RelBandas &m_b;
    QRectF m_area;
    double m_altCabecalho = 0, m_altRodape = 0;
    double m_y = 0;
    RelDocumento m_doc;
};

} // namespace

RelDocumento RelBandas::gera() const
{
    return Diagramador(*this).executa();
}

RelDocumento RelDistribui(const RelPapel &papel, const QList<RelBloco> &formularios, const RelDisposicao &d,
                          const QString &titulo)
{
    RelDocumento doc;
    doc.titulo = titulo;
    doc.papel = papel;
    const QRectF area = papel.areaUtilMm();
    const int colunas = std::max(1, d.colunas);
    // Cells take the forms' own size; a form without a width shares the
    // usable width among the columns.
    double largura = 0, alturaCelula = 0;
    for (const RelBloco &f : formularios) {
        largura = std::max(largura, f.larguraMm);
        alturaCelula = std::max(alturaCelula, f.alturaMm);
    }
    if (largura <= 0)
        largura = (area.width() - d.espacoHMm * (colunas - 1)) / colunas;
    int linhas = d.linhas;
    if (linhas <= 0)
        linhas = alturaCelula > 0 ? int(std::floor((area.height() + d.espacoVMm + 1e-6) / (alturaCelula + d.espacoVMm))) : 1;
    linhas = std::max(1, linhas);
    const int porPagina = colunas * linhas;

    int posicao = std::clamp(d.inicio, 0, porPagina - 1);
    for (const RelBloco &f : formularios) {
        if (doc.paginas.isEmpty() || posicao == 0)
            doc.paginas << RelPagina();
        const int c = posicao % colunas, l = posicao / colunas;
        colocaBloco(doc.paginas.last(), f,
                    QPointF(area.left() + c * (largura + d.espacoHMm), area.top() + l * (alturaCelula + d.espacoVMm)));
        posicao = (posicao + 1) % porPagina;
    }
    return doc;
}
